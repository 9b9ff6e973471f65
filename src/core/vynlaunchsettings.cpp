#include "vynlaunchsettings.h"

#include "vynvariantkind.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

const char* const VynLaunchSettings::defaultApplicationName = "Tessor Vyn";
const char* const VynLaunchSettings::defaultOrganizationDomain = "com.tessor";
const char* const VynLaunchSettings::defaultOrganizationName = "Tessor, Inc.";

QVariantMap VynLaunchSettings::fromHost(const void* settings, int settingsKind)
{
    if (!settings)
        return QVariantMap();
    switch (settingsKind) {
    case VariantMapKind:
        return *static_cast<const QVariantMap*>(settings);
    case StringTableKind:
        return fromStringTable(*static_cast<const std::map<std::string, std::string>*>(settings));
    default:
        return QVariantMap();
    }
}

QVariantMap VynLaunchSettings::fromStringTable(const std::map<std::string, std::string>& table)
{
    QVariantMap result;
    for (const auto& entry : table) {
        const QString key = QString::fromLatin1(entry.first.data(), int(entry.first.size()));
        result.insert(key, QString::fromLatin1(entry.second.data(), int(entry.second.size())));
    }
    return result;
}

static QString settingText(const QVariantMap& settings, const QString& key, const char* fallback)
{
    return settings.contains(key) ? settings.value(key).toString() : QString::fromLatin1(fallback);
}

QStringList VynLaunchSettings::bundles(const QVariantMap& settings)
{
    QStringList paths;
    const QVariant value = settings.value(QStringLiteral("vynResources"));
    for (const QVariant& bundle : VynVariantKind::elements(value))
        paths << bundle.toString();
    return paths;
}

QString VynLaunchSettings::applicationNameFor(const QVariantMap& settings)
{
    const QString name = QStringLiteral("applicationName");
    if (settings.contains(name))
        return settings.value(name).toString();
    const QString entry = settings.value(QStringLiteral("applicationEntryPoint")).toString();
    const QStringList origin = QStringList{ entry } + bundles(settings);
    if (origin.join(QString()).isEmpty())
        return QString::fromLatin1(defaultApplicationName);
    const QUrl url(entry);
    QString label = url.fileName().isEmpty() ? url.host() : url.fileName();
    label.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QByteArray digest = QCryptographicHash::hash(origin.join(QLatin1Char('\n')).toUtf8(),
                                                       QCryptographicHash::Sha1);
    return QStringLiteral("%1 %2%3").arg(QLatin1String(defaultApplicationName), label.left(40),
                                         label.isEmpty() ? QString() : QStringLiteral("-"))
           + QString::fromLatin1(digest.toHex().left(8));
}

void VynLaunchSettings::applyIdentity(const QVariantMap& settings)
{
    QCoreApplication::setApplicationName(applicationNameFor(settings));
    QCoreApplication::setOrganizationDomain(
        settingText(settings, QStringLiteral("organizationDomain"), defaultOrganizationDomain));
    QCoreApplication::setOrganizationName(
        settingText(settings, QStringLiteral("organizationName"), defaultOrganizationName));
}
