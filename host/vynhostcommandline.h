#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <string>

// The host's command line: vyn [--settings FILE.json] [--set KEY=VALUE]... [--kind N] [ENTRY]
// [-- ARG...]. It turns the options into the launch settings that the host hands to vyn_init.
class VynHostCommandLine
{
public:
    enum class Action { Run, Help, Version };

    // False with `error()` set for an unknown option, a missing value or a bad settings file.
    bool parse(const QStringList& args);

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
    bool applySet(const QString& assignment);
    bool applyKind(const QString& text);
    void applyEntry(const QString& entry);

    Action m_action = Action::Run;
    int m_kind = 1;
    QString m_error;
    QVariantMap m_settings;
    QStringList m_appArguments;
};
