#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// An application's description, vyn.json in its folder: who it is, how it starts and how the
// desktop offers it. `id`, `name` and `version` are required; every other key is optional and an
// unknown key is an error, so that a misspelt one does not go unnoticed.
class VynAppManifest
{
public:
    static const char* const fileName;  // "vyn.json"

    // Reads `json`; on failure `error` is one line that says what is wrong.
    static std::optional<VynAppManifest> fromJson(const QByteArray& json, QString* error);
    // Reads the manifest of the application folder `folder`; errors begin with the file's path.
    static std::optional<VynAppManifest> read(const QString& folder, QString* error);

    // Reverse-DNS: two or more dot-separated parts of letters, digits, '_' and '-', none beginning
    // with a digit ("org.example.notes").
    static bool isReverseDnsName(const QString& id);

    const QString& id() const { return m_id; }
    // The display name; also the application name, which names the data folder, unless it cannot
    // be one folder of its path (see warnings).
    const QString& name() const { return m_name; }
    // The application name of the runtime, which names the data folder and the window class: the
    // name, or the id where the name cannot be a folder's.
    QString applicationName() const;
    const QString& version() const { return m_version; }
    // The organisation name; by default the id without its last part ("org.example"). It names the
    // data folder too, unless it cannot be one folder of its path (see warnings).
    const QString& organization() const { return m_organization; }
    // The id without its last part, the organisation's reversed domain.
    QString organizationDomain() const;
    // The launcher's and the package's name; by default made from the name ("Vyn Demo" gives
    // "vyn-demo").
    const QString& command() const { return m_command; }
    const QString& description() const { return m_description; }
    const QString& maintainer() const { return m_maintainer; }
    // Paths inside the application folder; `icon` is empty when there is none.
    const QString& entry() const { return m_entry; }
    const QString& icon() const { return m_icon; }
    const QVariantMap& windowOptions() const { return m_window; }
    const QStringList& mimeTypes() const { return m_mimeTypes; }
    const QStringList& categories() const { return m_categories; }
    // The URL schemes that the application opens ("notes" for notes://...), lower case.
    const QStringList& urlSchemes() const { return m_urlSchemes; }
    bool singleInstance() const { return m_singleInstance; }

    // What is read but not used as written, one line each: a name or organisation that cannot
    // name a folder ("AC/DC", ".."), for which the data folder is named after the id or its
    // domain instead.
    const QStringList& warnings() const { return m_warnings; }

    // The launch settings of the application packed into one bundle (which the caller names):
    // identity, entry point and icon inside the bundle, single instance, URL schemes and the
    // window options.
    QVariantMap bundleLaunchSettings() const;
    // The same settings for the application run from its folder `folder`: the entry point as the
    // file:// URL of its file there, the icon as its path there.
    QVariantMap folderLaunchSettings(const QString& folder) const;

private:
    class Reader;

    VynAppManifest() = default;
    void readIdentity(Reader& reader);
    void readStart(Reader& reader);
    void readDesktop(Reader& reader);
    bool applyDefaults(QString* error);
    void checkFolderName(const char* key, const QString& name, const QString& instead);
    QVariantMap launchSettings(const QString& entryPoint, const QString& logoPath) const;

    QString m_id;
    QString m_name;
    QString m_version;
    QString m_organization;
    QString m_command;
    QString m_description;
    QString m_maintainer;
    QString m_entry;
    QString m_icon;
    QVariantMap m_window;
    QStringList m_mimeTypes;
    QStringList m_categories;
    QStringList m_urlSchemes;
    bool m_singleInstance = false;
    QStringList m_warnings;
};
