#include "vynhostcommandline.h"

#include "vynappmanifest.h"
#include "vynhostsettingscheck.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <algorithm>

namespace {

const char* const entryPointKey = "applicationEntryPoint";
// The member that makes a settings file an application manifest.
const char* const manifestKey = "id";
// What developer mode adds to the organisation of an application run from its manifest, so that
// its data folder is not the one of the application as installed.
const char* const developerSuffix = " (developer mode)";

}  // namespace

bool VynHostCommandLine::parse(const QStringList& args)
{
    bool haveEntry = false;
    QStringList positionals;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--")) {
            m_appArguments = args.mid(i + 1);
            break;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            m_action = Action::Help;
            return true;
        } else if (arg == QLatin1String("--version")) {
            m_action = Action::Version;
            return true;
        } else if (arg == QLatin1String("--api-json")) {
            m_action = Action::ApiJson;
            return true;
        } else if (arg == QLatin1String("--dev")) {
            insertSetting(QStringLiteral("developerMode"), true, QDir::current(),
                          QStringLiteral("given as --dev"));
        } else if (arg == QLatin1String("--watch")) {
            insertSetting(QStringLiteral("watchFiles"), true, QDir::current(),
                          QStringLiteral("given as --watch"));
        } else if (arg == QLatin1String("--settings") || arg == QLatin1String("--set")
                   || arg == QLatin1String("--kind") || arg == QLatin1String("--log")) {
            if (!hasValue)
                return fail(QStringLiteral("option %1 needs a value").arg(arg));
            const QString value = args.at(++i);
            if (arg == QLatin1String("--log")) {
                insertSetting(QStringLiteral("logFile"), value, QDir::current(),
                              QStringLiteral("given as --log"));
                continue;
            }
            const bool ok = arg == QLatin1String("--settings") ? readSettingsFile(value)
                            : arg == QLatin1String("--set")    ? applySet(value)
                                                               : applyKind(value);
            if (!ok)
                return false;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return fail(QStringLiteral("unknown option %1 (see --help)").arg(arg));
        } else {
            positionals << arg;
        }
    }
    // --set applies after every --settings file, wherever it stands; a manifest's settings lie
    // under all of them.
    for (const auto& assignment : qAsConst(m_assignments))
        insertSetting(assignment.first, assignment.second, QDir::current(),
                      QStringLiteral("given with --set"));
    // Only now are the application's URL schemes known, those of a folder's manifest too.
    const QStringList schemes = urlSchemes(positionals);
    bool haveUrl = false;
    for (const QString& positional : qAsConst(positionals)) {
        if (isUrlOf(positional, schemes)) {
            if (haveUrl)
                return fail(QStringLiteral("more than one URL to open: %1").arg(positional));
            insertSetting(QStringLiteral("urlToOpen"), positional, QDir::current(),
                          QStringLiteral("given as a URL to open"));
            haveUrl = true;
        } else if (haveEntry) {
            return fail(QStringLiteral("more than one entry point: %1").arg(positional));
        } else {
            applyEntry(positional);
            haveEntry = true;
        }
    }
    for (auto it = m_manifestSettings.cbegin(); it != m_manifestSettings.cend(); ++it)
        insertUnder(it.key(), it.value(), m_manifestOrigins.value(it.key()));
    m_readAllOptions = true;
    if (!settleEntryPoint())
        return false;
    keepDeveloperData();
    return true;
}

bool VynHostCommandLine::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool VynHostCommandLine::readSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read settings file %1: %2").arg(path, file.errorString()));
    const QByteArray json = file.readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("malformed settings file %1: %2 at offset %3")
                        .arg(path, parseError.errorString())
                        .arg(parseError.offset));
    if (!document.isObject())
        return fail(QStringLiteral("malformed settings file %1: not a JSON object").arg(path));
    const QJsonObject fromFile = document.object();
    if (fromFile.contains(QLatin1String(manifestKey)))
        return readManifest(json, path);
    const QDir folder = QFileInfo(path).absoluteDir();
    for (auto it = fromFile.constBegin(); it != fromFile.constEnd(); ++it)
        insertSetting(it.key(), settingFromJson(it.value()), folder, QStringLiteral("in ") + path);
    return true;
}

// An application manifest given as a settings file: its settings, as the application runs from
// the manifest's folder, lie under every other setting.
bool VynHostCommandLine::readManifest(const QByteArray& json, const QString& path)
{
    QString error;
    const auto manifest = VynAppManifest::fromJson(json, &error);
    if (!manifest)
        return fail(QStringLiteral("%1 is an application manifest (it has \"%2\"): %3")
                        .arg(path, QLatin1String(manifestKey), error));
    QVariantMap settings;
    if (!manifestSettings(*manifest, QFileInfo(path).absolutePath(), path, &settings))
        return false;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (!m_manifestSettings.contains(it.key())) {
            m_manifestSettings.insert(it.key(), it.value());
            m_manifestOrigins.insert(it.key(), QStringLiteral("from the manifest ") + path);
        }
    }
    return true;
}

// The manifest's settings for the application in `folder`, whose entry point must be a file there.
bool VynHostCommandLine::manifestSettings(const VynAppManifest& manifest, const QString& folder,
                                          const QString& path, QVariantMap* settings)
{
    if (!QFileInfo(QDir(folder).filePath(manifest.entry())).isFile())
        return fail(QStringLiteral("%1: the entry point %2 is not a file in %3")
                        .arg(path, manifest.entry(), folder));
    *settings = manifest.folderLaunchSettings(folder);
    return true;
}

// JSON values as launch settings: numbers always as double, arrays as lists, objects as maps.
QVariant VynHostCommandLine::settingFromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& element : value.toArray())
            list << settingFromJson(element);
        return list;
    }
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), settingFromJson(it.value()));
        return map;
    }
    default:
        return value.toVariant();
    }
}

bool VynHostCommandLine::applySet(const QString& assignment)
{
    const int equals = assignment.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return fail(QStringLiteral("--set expects KEY=VALUE, got %1").arg(assignment));
    m_assignments.append({assignment.left(equals), assignment.mid(equals + 1)});
    return true;
}

bool VynHostCommandLine::applyKind(const QString& text)
{
    bool ok = false;
    m_kind = text.toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--kind expects a number, got %1").arg(text));
    return true;
}

QStringList VynHostCommandLine::urlSchemes(const QStringList& positionals) const
{
    QStringList schemes = m_settings.value(QStringLiteral("urlSchemes")).toStringList()
                          + m_manifestSettings.value(QStringLiteral("urlSchemes")).toStringList();
    for (const QString& positional : positionals) {
        QString error;
        if (QFileInfo(QDir(positional).filePath(QLatin1String(VynAppManifest::fileName))).isFile())
            if (const auto manifest = VynAppManifest::read(positional, &error))
                schemes += manifest->urlSchemes();
    }
    return schemes;
}

bool VynHostCommandLine::isUrlOf(const QString& text, const QStringList& schemes)
{
    const QString scheme = QUrl(text).scheme();
    return !scheme.isEmpty()
           && std::any_of(schemes.cbegin(), schemes.cend(), [&](const QString& known) {
                  return known.compare(scheme, Qt::CaseInsensitive) == 0;
              });
}

void VynHostCommandLine::applyEntry(const QString& entry)
{
    insertSetting(QStringLiteral("applicationEntryPoint"), entry, QDir::current(),
                  QStringLiteral("given as ENTRY"));
}

namespace {

// A text with a URL scheme of two letters or more ("qrc:", "file:", "https:"); anything else is a
// file path.
bool isUrl(const QString& text)
{
    return QUrl(text).scheme().size() > 1;
}

// A relative file path made absolute against `base`; URLs, resource paths (":/icon.png"), paths
// in the data folder ("-/app.log") and absolute paths stay as they are.
QString absolutePath(const QString& path, const QDir& base)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("-/"))
        || isUrl(path))
        return path;
    return QDir::cleanPath(base.absoluteFilePath(path));
}

// The paths that `key` holds, made absolute against `base`.
QVariant withAbsolutePaths(const QString& key, const QVariant& value, const QDir& base)
{
    if (key == QLatin1String("vynResources") && value.type() == QVariant::List) {
        QVariantList paths = value.toList();
        for (QVariant& path : paths) {
            if (path.type() == QVariant::String)
                path = absolutePath(path.toString(), base);
        }
        return paths;
    }
    const bool pathKey = key == QLatin1String(entryPointKey)
        || key == QLatin1String("applicationLogoPath") || key == QLatin1String("logFile");
    if (pathKey && value.type() == QVariant::String)
        return absolutePath(value.toString(), base);
    return value;
}

}  // namespace

void VynHostCommandLine::insertSetting(const QString& key, const QVariant& value, const QDir& base,
                                       const QString& origin)
{
    m_settings.insert(key, withAbsolutePaths(key, value, base));
    m_origins.insert(key, origin);
}

// A manifest's setting, unless another option gave the key; its paths are absolute already.
void VynHostCommandLine::insertUnder(const QString& key, const QVariant& value,
                                     const QString& origin)
{
    if (m_settings.contains(key))
        return;
    m_settings.insert(key, value);
    m_origins.insert(key, origin);
    m_fromManifest.insert(key);
}

// In developer mode an application keeps a data folder of its own beside the one its package uses,
// unless its name or organisation was given otherwise than by the manifest.
void VynHostCommandLine::keepDeveloperData()
{
    const QString organization = QStringLiteral("organizationName");
    if (!m_settings.value(QStringLiteral("developerMode")).toBool()
        || !m_fromManifest.contains(organization)
        || !m_fromManifest.contains(QStringLiteral("applicationName")))
        return;
    m_settings.insert(organization,
                      m_settings.value(organization).toString() + QLatin1String(developerSuffix));
}

// The application of the folder `folder`: started as its manifest says when it has one, else from
// its index.html.
bool VynHostCommandLine::settleFolderEntry(const QString& folder, QString* entry)
{
    const QString manifestPath = QDir(folder).filePath(QLatin1String(VynAppManifest::fileName));
    if (!QFileInfo::exists(manifestPath)) {
        *entry = QDir(folder).filePath(QStringLiteral("index.html"));
        if (!QFileInfo(*entry).isFile())
            return fail(QStringLiteral("no index.html in the folder %1").arg(folder));
        return true;
    }
    QString error;
    const auto manifest = VynAppManifest::read(folder, &error);
    if (!manifest)
        return fail(error);
    QVariantMap settings;
    if (!manifestSettings(*manifest, QFileInfo(folder).absoluteFilePath(), manifestPath, &settings))
        return false;
    *entry = QDir(folder).filePath(manifest->entry());
    settings.remove(QLatin1String(entryPointKey));
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        insertUnder(it.key(), it.value(), QStringLiteral("from the manifest ") + manifestPath);
    return true;
}

// The entry point as the runtime gets it: a URL as written, a file as its file:// URL, a folder as
// the URL of its manifest's entry point or of its index.html.
bool VynHostCommandLine::settleEntryPoint()
{
    const QString key = QLatin1String(entryPointKey);
    const QVariant value = m_settings.value(key);
    const QString entry = value.toString();
    if (entry.isEmpty()) {
        m_lacksEntryPoint = true;
        return fail(QStringLiteral("no entry point: give ENTRY, or applicationEntryPoint in a "
                                   "settings file or with --set"));
    }
    if (value.type() != QVariant::String || isUrl(entry))
        return true;
    QFileInfo file(entry);
    if (file.isDir()) {
        QString page;
        if (!settleFolderEntry(entry, &page))
            return false;
        file.setFile(page);
    } else if (!file.exists()) {
        return fail(QStringLiteral("no such file: %1").arg(entry));
    } else if (!file.isFile()) {
        return fail(QStringLiteral("not a file: %1").arg(entry));
    }
    m_settings.insert(key, QUrl::fromLocalFile(file.absoluteFilePath()).toString());
    return true;
}

QStringList VynHostCommandLine::warnings(const VynHostSettingsCheck& check) const
{
    if (m_kind != 1 && m_kind != 2)
        return {QStringLiteral("with --kind %1 the runtime gets no settings: the entry point and "
                               "every other setting are left out").arg(m_kind)};
    QStringList lines;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        const bool madeText = m_kind == 2 && it.value().type() != QVariant::String;
        const QVariant value = madeText ? QVariant(tableText(it.value())) : it.value();
        const QString problem = check.problem(it.key(), value);
        if (!problem.isEmpty())
            lines << QStringLiteral("setting \"%1\" %2 %3%4")
                         .arg(it.key(), m_origins.value(it.key()), problem,
                              madeText ? QStringLiteral(" (--kind 2 hands every setting on as text)")
                                       : QString());
    }
    return lines;
}

QVariantMap VynHostCommandLine::variantSettings() const
{
    QVariantMap settings = m_settings;
    if (!settings.contains(QStringLiteral("arguments")))
        settings.insert(QStringLiteral("arguments"), m_appArguments);
    return settings;
}

// A setting's value in the string table: strings as they are, other values as compact JSON.
QString VynHostCommandLine::tableText(const QVariant& value)
{
    if (value.type() == QVariant::String)
        return value.toString();
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    // A scalar: wrap it in an array and strip the brackets to get its JSON text.
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

std::map<std::string, std::string> VynHostCommandLine::stringTableSettings() const
{
    // The library reads the table one character per byte, so text goes in as Latin-1.
    std::map<std::string, std::string> table;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        const QVariant& value = it.value();
        table[it.key().toLatin1().toStdString()] = value.type() == QVariant::String
                                                       ? value.toString().toLatin1().toStdString()
                                                       : tableText(value).toUtf8().toStdString();
    }
    return table;
}

QString VynHostCommandLine::usage()
{
    return QStringLiteral(
        "Usage: vyn [--settings FILE.json] [--set KEY=VALUE]... [--kind N] [--dev] [--watch]\n"
        "           [--log FILE] [ENTRY] [URL] [-- ARG...]\n"
        "       vyn check APPDIR|BUNDLE|FILE   compile an application's scripts in the engine\n"
        "Runs a web application in the Vyn runtime.\n"
        "\n"
        "  --settings FILE.json  launch settings from a JSON object, or an application manifest\n"
        "  --set KEY=VALUE       one string setting; applied after --settings\n"
        "  --kind N              how settings reach the runtime: 1 a variant map (default),\n"
        "                        2 a string table, any other number no settings\n"
        "  --dev                 developer mode: inspector (F12, Ctrl+Shift+I), reload (F5,\n"
        "                        Ctrl+R) and the context menu in every window; an application\n"
        "                        started from its manifest keeps a data folder of its own\n"
        "  --watch               reload the windows when a file under the entry point's folder\n"
        "                        changes\n"
        "  --log FILE            also write every line of the runtime and the pages to FILE,\n"
        "                        with a time stamp (the logFile setting)\n"
        "  ENTRY                 entry point: a file path, a URL, or a folder (started as its\n"
        "                        manifest vyn.json says, else from its index.html)\n"
        "  URL                   a URL of one of the application's schemes (urlSchemes): the\n"
        "                        URL to open (Vyn.app.urlToOpen), not an entry point\n"
        "  -- ARG...             the application's own arguments (Vyn.app.arguments)\n"
        "  --help                show this help\n"
        "  --version             show the version\n"
        "  --api-json            print the script interface of every script-visible class as JSON\n");
}
