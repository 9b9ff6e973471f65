#pragma once

#include <QString>
#include <QVariantMap>

#include <map>
#include <string>

// Turns what the host hands to vyn_init into launch settings and applies the application identity.
class VynLaunchSettings
{
public:
    enum Kind { VariantMapKind = 1, StringTableKind = 2 };

    static QVariantMap fromHost(const void* settings, int settingsKind);
    static QVariantMap fromStringTable(const std::map<std::string, std::string>& table);

    // Sets application name, organisation domain and organisation name, in that order; a key that
    // is present wins even when its text is empty.
    static void applyIdentity(const QVariantMap& settings);

    static const char* const defaultApplicationName;
    static const char* const defaultOrganizationDomain;
    static const char* const defaultOrganizationName;
};
