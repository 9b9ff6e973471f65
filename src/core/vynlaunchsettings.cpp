#include "vynlaunchsettings.h"

#include <QCoreApplication>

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

void VynLaunchSettings::applyIdentity(const QVariantMap& settings)
{
    QCoreApplication::setApplicationName(
        settingText(settings, QStringLiteral("applicationName"), defaultApplicationName));
    QCoreApplication::setOrganizationDomain(
        settingText(settings, QStringLiteral("organizationDomain"), defaultOrganizationDomain));
    QCoreApplication::setOrganizationName(
        settingText(settings, QStringLiteral("organizationName"), defaultOrganizationName));
}
