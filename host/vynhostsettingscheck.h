#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// Checks launch settings against the keys the runtime knows, each with the kind of value it reads
// ("text", "boolean", "number", "list", "string list", "any"), as the runtime's description lists
// them. An unknown key gets the name of the closest known one; a value of another kind, what the
// runtime takes it as.
class VynHostSettingsCheck
{
public:
    explicit VynHostSettingsCheck(const QMap<QString, QString>& kinds);
    // From the "launchSettings" of the description that `vyn --api-json` prints.
    static VynHostSettingsCheck fromDescription(const QByteArray& json);

    // What is wrong with `key` holding `value`, in words that follow the key's name; empty when
    // nothing is.
    QString problem(const QString& key, const QVariant& value) const;
    // The known key closest to `key` in spelling, or an empty text when none is close.
    QString closestKey(const QString& key) const;

private:
    QString unknownKeyProblem(const QString& key) const;
    static QString valueProblem(const QString& kind, const QVariant& value);

    QMap<QString, QString> m_kinds;
};
