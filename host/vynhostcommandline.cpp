#include "vynhostcommandline.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

bool VynHostCommandLine::parse(const QStringList& args)
{
    bool haveEntry = false;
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
        } else if (arg == QLatin1String("--settings") || arg == QLatin1String("--set")
                   || arg == QLatin1String("--kind")) {
            if (!hasValue)
                return fail(QStringLiteral("option %1 needs a value").arg(arg));
            const QString value = args.at(++i);
            const bool ok = arg == QLatin1String("--settings") ? readSettingsFile(value)
                            : arg == QLatin1String("--set")    ? applySet(value)
                                                               : applyKind(value);
            if (!ok)
                return false;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return fail(QStringLiteral("unknown option %1 (see --help)").arg(arg));
        } else if (haveEntry) {
            return fail(QStringLiteral("more than one entry point: %1").arg(arg));
        } else {
            applyEntry(arg);
            haveEntry = true;
        }
    }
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
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("malformed settings file %1: %2 at offset %3")
                        .arg(path, parseError.errorString())
                        .arg(parseError.offset));
    if (!document.isObject())
        return fail(QStringLiteral("malformed settings file %1: not a JSON object").arg(path));
    const QJsonObject fromFile = document.object();
    for (auto it = fromFile.constBegin(); it != fromFile.constEnd(); ++it)
        m_settings.insert(it.key(), settingFromJson(it.value()));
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
    m_settings.insert(assignment.left(equals), assignment.mid(equals + 1));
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

void VynHostCommandLine::applyEntry(const QString& entry)
{
    const QFileInfo file(entry);
    const QString url = file.isFile() ? QUrl::fromLocalFile(file.absoluteFilePath()).toString() : entry;
    m_settings.insert(QStringLiteral("applicationEntryPoint"), url);
}

QVariantMap VynHostCommandLine::variantSettings() const
{
    QVariantMap settings = m_settings;
    if (!settings.contains(QStringLiteral("arguments")))
        settings.insert(QStringLiteral("arguments"), m_appArguments);
    return settings;
}

static std::string compactJson(const QVariant& value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray())
        return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact).toStdString();
    if (json.isObject())
        return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact).toStdString();
    // A scalar: wrap it in an array and strip the brackets to get its JSON text.
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

std::map<std::string, std::string> VynHostCommandLine::stringTableSettings() const
{
    // The library reads the table one character per byte, so text goes in as Latin-1.
    std::map<std::string, std::string> table;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        const QVariant& value = it.value();
        table[it.key().toLatin1().toStdString()] = value.type() == QVariant::String
                                                       ? value.toString().toLatin1().toStdString()
                                                       : compactJson(value);
    }
    return table;
}

QString VynHostCommandLine::usage()
{
    return QStringLiteral(
        "Usage: vyn [--settings FILE.json] [--set KEY=VALUE]... [--kind N] [ENTRY] [-- ARG...]\n"
        "       vyn check APPDIR|BUNDLE|FILE   compile an application's scripts in the engine\n"
        "Runs a web application in the Vyn runtime.\n"
        "\n"
        "  --settings FILE.json  launch settings from a JSON object\n"
        "  --set KEY=VALUE       one string setting; applied after --settings\n"
        "  --kind N              how settings reach the runtime: 1 a variant map (default),\n"
        "                        2 a string table, any other number no settings\n"
        "  ENTRY                 entry point: a file path or a URL\n"
        "  -- ARG...             the application's own arguments (Vyn.app.arguments)\n"
        "  --help                show this help\n"
        "  --version             show the version\n"
        "  --api-json            print the script interface of every script-visible class as JSON\n");
}
