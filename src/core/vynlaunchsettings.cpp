#include "vynlaunchsettings.h"

#include "vynfoldername.h"
#include "vynvariantkind.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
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

namespace {

QString settingText(const QVariantMap& settings, const QString& key, const char* fallback)
{
    return settings.contains(key) ? settings.value(key).toString() : QString::fromLatin1(fallback);
}

QString quoted(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{ text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Whether the settings give `key`, a name of a folder of the data folder's path, as a name that
// can be one folder; one that cannot, which would move the data folder elsewhere, is said to be
// ignored in favour of `instead`.
bool givesFolderName(const QVariantMap& settings, const QString& key, const QString& instead)
{
    if (!settings.contains(key))
        return false;
    const QString name = settings.value(key).toString();
    const QString problem = VynFolderName::problem(name);
    if (problem.isEmpty())
        return true;
    qWarning("Vyn: ignored %s %s: %s; using %s", key.toLatin1().constData(),
             quoted(name).toLocal8Bit().constData(), problem.toLocal8Bit().constData(),
             quoted(instead).toLocal8Bit().constData());
    return false;
}

}  // namespace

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
    const QString key = QStringLiteral("applicationName");
    const QString derived = derivedApplicationName(settings);
    return givesFolderName(settings, key, derived) ? settings.value(key).toString() : derived;
}

QString VynLaunchSettings::derivedApplicationName(const QVariantMap& settings)
{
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
    const QString organization = QStringLiteral("organizationName");
    const QString defaultOrganization = QString::fromLatin1(defaultOrganizationName);
    QCoreApplication::setOrganizationName(givesFolderName(settings, organization, defaultOrganization)
                                              ? settings.value(organization).toString()
                                              : defaultOrganization);
}
