#pragma once

#include <QString>
#include <QStringList>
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

    // The paths of the bundles to load, in order: the elements of the `vynResources` list as text.
    // A value of another kind, a single string too, names no bundle.
    static QStringList bundles(const QVariantMap& settings);

    // Sets application name, organisation domain and organisation name, in that order; a key that
    // is present wins even when its text is empty. The two names name the data folder, so a name
    // that cannot be one folder of its path ("..", "a/b", a control character) is ignored with a
    // warning line, as if it were not given.
    static void applyIdentity(const QVariantMap& settings);
    // The application name: `applicationName` when present and usable (see applyIdentity).
    // Without it, an application that names an entry point or bundles still gets a name, and so a
    // data folder, of its own: the default name, the entry point's file (or host) name and 8 hex
    // digits of the SHA-1 of the entry point and the bundle paths, as in
    // "Tessor Vyn index.html-3f2a9c1e". With neither it is the default name.
    static QString applicationNameFor(const QVariantMap& settings);

    static const char* const defaultApplicationName;
    static const char* const defaultOrganizationDomain;
    static const char* const defaultOrganizationName;

private:
    static QString derivedApplicationName(const QVariantMap& settings);
};
