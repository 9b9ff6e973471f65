#include "vynappmanifest.h"

#include "vynfoldername.h"
#include "vynsettingkeys.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

const char* const VynAppManifest::fileName = "vyn.json";

namespace {

// A line of text with something in it.
const char* const oneLine = "[^\\x00-\\x1f]*\\S[^\\x00-\\x1f]*";
// A Debian package name, which the command also is.
const char* const commandPattern = "[a-z0-9][a-z0-9+.-]+";

const char* const knownKeys[] = { "id",          "name",       "version", "organization",
                                  "command",     "description", "maintainer", "entry",
                                  "icon",        "window",     "mimeTypes", "categories",
                                  "singleInstance", "urlSchemes" };

// Schemes that belong to the browser, the mail program, files or the runtime itself: an
// application that claimed one would take the desktop's web or mail links.
const char* const reservedSchemes[] = { "http", "https", "file", "ftp", "mailto", "data",
                                        "javascript", "about", "blob", "qrc", "ws", "wss" };

// The JSON type of a window option of `kind`; Null for an option a manifest does not give.
QJsonValue::Type jsonTypeOf(VynSettingKeys::Kind kind)
{
    switch (kind) {
    case VynSettingKeys::Kind::Text:
        return QJsonValue::String;
    case VynSettingKeys::Kind::Number:
        return QJsonValue::Double;
    case VynSettingKeys::Kind::Boolean:
        return QJsonValue::Bool;
    default:
        return QJsonValue::Null;
    }
}

// The JSON type that the window option `name` takes in a manifest; Null for an unknown one. The
// page is the manifest's own "entry", not a window option.
QJsonValue::Type windowOptionType(const QString& name)
{
    if (name == QLatin1String("url"))
        return QJsonValue::Null;
    const std::vector<VynSettingKeys::Key>& options = VynSettingKeys::windowOptions();
    const auto option = std::find_if(options.cbegin(), options.cend(), [&](const auto& key) {
        return name == QLatin1String(key.name);
    });
    return option == options.cend() ? QJsonValue::Null : jsonTypeOf(option->kind);
}

QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    default:
        return QStringLiteral("an object");
    }
}

// `text` in double quotes, with control characters escaped as JSON writes them, so that an error
// stays one line.
QString quoted(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{ text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

bool matches(const QString& text, const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

// A relative path that stays inside the folder: no empty, "." or ".." part, no backslash.
bool isInsideFolder(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(), [](const QString& part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

// "Vyn Demo" gives "vyn-demo": lower case, every run of other characters one '-'.
QString commandFromName(const QString& name)
{
    QString command = name.toLower();
    command.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (command.startsWith(QLatin1Char('-')))
        command.remove(0, 1);
    while (command.endsWith(QLatin1Char('-')))
        command.chop(1);
    return command;
}

// `name` when it can be one folder of the data folder's path, else `instead`.
QString usableFolderName(const QString& name, const QString& instead)
{
    return VynFolderName::problem(name).isEmpty() ? name : instead;
}

} // namespace

// Reads the members of the manifest object; the first problem found is kept in `error`.
class VynAppManifest::Reader
{
public:
    explicit Reader(const QJsonObject& object)
        : m_object(object)
    {
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void checkKeys()
    {
        for (auto it = m_object.constBegin(); it != m_object.constEnd() && ok(); ++it) {
            const QByteArray key = it.key().toUtf8();
            if (std::none_of(std::begin(knownKeys), std::end(knownKeys),
                             [&](const char* known) { return key == known; }))
                fail(QStringLiteral("unknown key %1").arg(quoted(it.key())));
        }
    }

    QString text(const char* key, bool required)
    {
        const QJsonValue value = member(key, QJsonValue::String, required);
        return value.toString();
    }

    // Text that must match `pattern`; `what` tells what it must be.
    QString text(const char* key, bool required, const char* pattern, const QString& what)
    {
        const QString value = text(key, required);
        if (ok() && m_object.contains(QLatin1String(key)) && !matches(value, pattern))
            fail(QStringLiteral("\"%1\" must be %2, got %3")
                     .arg(QLatin1String(key), what, quoted(value)));
        return value;
    }

    QString path(const char* key)
    {
        const QString value = text(key, false);
        if (ok() && m_object.contains(QLatin1String(key)) && !isInsideFolder(value))
            fail(QStringLiteral("\"%1\" must be a relative path inside the application folder, "
                                "got %2")
                     .arg(QLatin1String(key), quoted(value)));
        return value;
    }

    bool flag(const char* key) { return member(key, QJsonValue::Bool, false).toBool(); }

    // A list of texts that each match `pattern`; `what` tells what each must be.
    QStringList list(const char* key, const char* pattern, const QString& what)
    {
        QStringList result;
        const QJsonArray array = member(key, QJsonValue::Array, false).toArray();
        for (const QJsonValue& element : array) {
            if (!element.isString() || !matches(element.toString(), pattern)) {
                fail(QStringLiteral("\"%1\" must be a list of %2").arg(QLatin1String(key), what));
                return QStringList();
            }
            result << element.toString();
        }
        return result;
    }

    QVariantMap window()
    {
        QVariantMap result;
        const QJsonObject window = member("window", QJsonValue::Object, false).toObject();
        for (auto it = window.constBegin(); it != window.constEnd() && ok(); ++it) {
            const QJsonValue::Type type = windowOptionType(it.key());
            if (type == QJsonValue::Null)
                fail(QStringLiteral("\"window\" has an unknown option %1").arg(quoted(it.key())));
            else if (it.value().type() != type)
                fail(QStringLiteral("\"window\": %1 must be %2")
                         .arg(quoted(it.key()), typeName(type)));
            else
                result.insert(it.key(), it.value().toVariant());
        }
        return result;
    }

    void fail(const QString& message)
    {
        if (ok())
            m_error = message;
    }

private:
    QJsonValue member(const char* key, QJsonValue::Type type, bool required)
    {
        const QString name = QLatin1String(key);
        if (!ok())
            return QJsonValue();
        if (!m_object.contains(name)) {
            if (required)
                fail(QStringLiteral("\"%1\" is missing").arg(name));
            return QJsonValue();
        }
        const QJsonValue value = m_object.value(name);
        if (value.type() != type) {
            fail(QStringLiteral("\"%1\" must be %2").arg(name, typeName(type)));
            return QJsonValue();
        }
        return value;
    }

    const QJsonObject m_object;
    QString m_error;
};

bool VynAppManifest::isReverseDnsName(const QString& id)
{
    return id.size() <= 255
           && matches(id, "[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+");
}

std::optional<VynAppManifest> VynAppManifest::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not valid JSON: %1 at offset %2")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    Reader reader(document.object());
    reader.checkKeys();
    VynAppManifest manifest;
    manifest.readIdentity(reader);
    manifest.readStart(reader);
    manifest.readDesktop(reader);
    if (!reader.ok()) {
        *error = reader.error();
        return std::nullopt;
    }
    if (!manifest.applyDefaults(error))
        return std::nullopt;
    return manifest;
}

void VynAppManifest::readIdentity(Reader& reader)
{
    m_id = reader.text("id", true);
    if (reader.ok() && !isReverseDnsName(m_id))
        reader.fail(QStringLiteral("\"id\" must be a reverse-DNS name such as org.example.notes, "
                                   "got %1")
                        .arg(quoted(m_id)));
    m_name = reader.text("name", true, oneLine, QStringLiteral("a line of text"));
    m_version = reader.text("version", true, "[0-9][A-Za-z0-9.+~]*",
                            QStringLiteral("a version that begins with a digit and holds only "
                                           "letters, digits, '.', '+' and '~'"));
    m_organization = reader.text("organization", false, oneLine, QStringLiteral("a line of text"));
    m_command = reader.text("command", false, commandPattern,
                            QStringLiteral("a name of lower-case letters, digits, '+', '-' and "
                                           "'.'"));
    m_description =
        reader.text("description", false, "[^\\x00-\\x1f]*", QStringLiteral("one line"));
    m_maintainer = reader.text("maintainer", false, "[^<>\\x00-\\x1f]+ <[^<>@\\s]+@[^<>@\\s]+>",
                               QStringLiteral("a name and an address, Name <user@host>"));
}

void VynAppManifest::readStart(Reader& reader)
{
    m_entry = reader.path("entry");
    m_icon = reader.path("icon");
    if (reader.ok() && !m_icon.isEmpty() && !matches(m_icon.toLower(), ".*\\.(png|svg)"))
        reader.fail(
            QStringLiteral("\"icon\" must be a PNG or SVG file, got %1").arg(quoted(m_icon)));
    m_window = reader.window();
    m_singleInstance = reader.flag("singleInstance");
}

void VynAppManifest::readDesktop(Reader& reader)
{
    m_mimeTypes = reader.list("mimeTypes", "[a-z0-9][a-z0-9!#$&^_.+-]*/[A-Za-z0-9!#$&^_.+-]+",
                              QStringLiteral("media types such as text/plain"));
    m_categories = reader.list("categories", "[A-Za-z0-9-]+",
                               QStringLiteral("desktop menu categories such as Utility"));
    m_urlSchemes = reader.list("urlSchemes", "[a-z][a-z0-9+.-]*",
                               QStringLiteral("URL schemes in lower case such as \"notes\""));
    for (const QString& scheme : qAsConst(m_urlSchemes)) {
        if (std::any_of(std::begin(reservedSchemes), std::end(reservedSchemes),
                        [&](const char* reserved) { return scheme == QLatin1String(reserved); }))
            reader.fail(QStringLiteral("\"urlSchemes\": %1 belongs to the browser, the mail "
                                       "program or the files; choose a scheme of the application's "
                                       "own")
                            .arg(quoted(scheme)));
    }
}

bool VynAppManifest::applyDefaults(QString* error)
{
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("index.html");
    if (m_organization.isEmpty())
        m_organization = organizationDomain();
    checkFolderName("name", m_name, m_id);
    checkFolderName("organization", m_organization, organizationDomain());
    if (m_categories.isEmpty())
        m_categories = QStringList{ QStringLiteral("Utility") };
    if (m_command.isEmpty())
        m_command = commandFromName(m_name);
    if (!matches(m_command, commandPattern)) {
        *error = QStringLiteral("cannot make a command name of %1: give \"command\"")
                     .arg(quoted(m_name));
        return false;
    }
    return true;
}

void VynAppManifest::checkFolderName(const char* key, const QString& name, const QString& instead)
{
    const QString problem = VynFolderName::problem(name);
    if (!problem.isEmpty())
        m_warnings << QStringLiteral("\"%1\" %2 does not name the data folder (%3); %4 does")
                          .arg(QLatin1String(key), quoted(name), problem, quoted(instead));
}

std::optional<VynAppManifest> VynAppManifest::read(const QString& folder, QString* error)
{
    QFile file(QDir(folder).filePath(QLatin1String(fileName)));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    auto manifest = fromJson(file.readAll(), error);
    if (!manifest)
        *error = file.fileName() + QStringLiteral(": ") + *error;
    return manifest;
}

QString VynAppManifest::applicationName() const
{
    return usableFolderName(m_name, m_id);
}

QString VynAppManifest::organizationDomain() const
{
    return m_id.section(QLatin1Char('.'), 0, -2);
}

QVariantMap VynAppManifest::bundleLaunchSettings() const
{
    return launchSettings(QStringLiteral("qrc:/") + m_entry,
                          m_icon.isEmpty() ? QString() : QStringLiteral(":/") + m_icon);
}

QVariantMap VynAppManifest::folderLaunchSettings(const QString& folder) const
{
    const QDir dir(folder);
    return launchSettings(QUrl::fromLocalFile(dir.absoluteFilePath(m_entry)).toString(),
                          m_icon.isEmpty() ? QString() : dir.absoluteFilePath(m_icon));
}

QVariantMap VynAppManifest::launchSettings(const QString& entryPoint, const QString& logoPath) const
{
    QVariantMap settings = m_window;
    if (!settings.contains(QStringLiteral("title")))
        settings.insert(QStringLiteral("title"), m_name);
    settings.insert(QStringLiteral("applicationId"), m_id);
    settings.insert(QStringLiteral("applicationName"), applicationName());
    settings.insert(QStringLiteral("organizationName"),
                    usableFolderName(m_organization, organizationDomain()));
    settings.insert(QStringLiteral("organizationDomain"), organizationDomain());
    settings.insert(QStringLiteral("applicationEntryPoint"), entryPoint);
    if (!logoPath.isEmpty())
        settings.insert(QStringLiteral("applicationLogoPath"), logoPath);
    if (m_singleInstance)
        settings.insert(QStringLiteral("singleInstance"), true);
    if (!m_urlSchemes.isEmpty())
        settings.insert(QStringLiteral("urlSchemes"), m_urlSchemes);
    return settings;
}
