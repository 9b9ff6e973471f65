#pragma once

#include <QDir>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <string>

class VynAppManifest;
class VynHostSettingsCheck;

// The host's command line: vyn [--settings FILE.json] [--set KEY=VALUE]... [--kind N] [--dev]
// [--watch] [--log FILE] [ENTRY] [URL] [-- ARG...]. It turns the options into the launch settings
// that the host hands to vyn_init.
//
// Paths in a settings file (the bundles of vynResources, a file entry point, the logo) are taken
// relative to the file's folder, paths given with --set or as ENTRY relative to the working folder;
// the host hands them on absolute. An entry point without a URL scheme is a path: a file becomes
// its file:// URL, a folder its index.html, and one that does not exist an error. --dev sets
// "developerMode" and --watch "watchFiles".
//
// An application manifest (vyn.json, VynAppManifest) starts the application from its folder as
// its package starts it from its bundle: the manifest of a folder given as the entry point, or a
// settings file that has "id". Its settings lie under those of every option. In developer mode
// the organisation gets " (developer mode)", so that the data folder is not the installed
// application's, unless an option gave the organisation or the name.
class VynHostCommandLine
{
public:
    enum class Action { Run, Help, Version, ApiJson };

    // False with `error()` set for an unknown option, a missing value, a bad settings file or an
    // entry point that is missing or names no file.
    bool parse(const QStringList& args);
    // After parse: no entry point was given anywhere (the usage text belongs with the error).
    bool lacksEntryPoint() const { return m_lacksEntryPoint; }
    // After parse: every option was read, whether or not the entry point was sound.
    bool readAllOptions() const { return m_readAllOptions; }

    // One line for each setting that `check` finds wrong, naming where it came from, and one when
    // the settings kind hands the runtime no settings at all.
    QStringList warnings(const VynHostSettingsCheck& check) const;

    Action action() const { return m_action; }
    int kind() const { return m_kind; }
    QString error() const { return m_error; }

    // The settings as a QVariantMap (kind 1 and every kind other than 2).
    QVariantMap variantSettings() const;
    // The settings as a string table (kind 2): strings as they are, other values as compact JSON.
    std::map<std::string, std::string> stringTableSettings() const;

    static QString usage();
    static QVariant settingFromJson(const QJsonValue& value);

private:
    bool fail(const QString& message);
    bool readSettingsFile(const QString& path);
    bool readManifest(const QByteArray& json, const QString& path);
    bool manifestSettings(const VynAppManifest& manifest, const QString& folder,
                          const QString& path, QVariantMap* settings);
    bool applySet(const QString& assignment);
    bool applyKind(const QString& text);
    void applyEntry(const QString& entry);
    // The application's URL schemes: the "urlSchemes" setting, and those of the manifest given as
    // settings or of a folder among `positionals`. A URL of one of them on the command line is
    // the URL to open ("urlToOpen"), not the entry point.
    QStringList urlSchemes(const QStringList& positionals) const;
    static bool isUrlOf(const QString& text, const QStringList& schemes);
    void insertSetting(const QString& key, const QVariant& value, const QDir& base,
                       const QString& origin);
    void insertUnder(const QString& key, const QVariant& value, const QString& origin);
    bool settleEntryPoint();
    bool settleFolderEntry(const QString& folder, QString* entry);
    void keepDeveloperData();
    static QString tableText(const QVariant& value);

    Action m_action = Action::Run;
    int m_kind = 1;
    QString m_error;
    QVariantMap m_settings;
    QMap<QString, QString> m_origins;  // where each setting came from, for messages
    QVariantMap m_manifestSettings;    // from a manifest given as a settings file
    QMap<QString, QString> m_manifestOrigins;
    QSet<QString> m_fromManifest;      // the settings that a manifest gave
    QList<QPair<QString, QString>> m_assignments;  // from --set, in their order
    QStringList m_appArguments;
    bool m_lacksEntryPoint = false;
    bool m_readAllOptions = false;
};
