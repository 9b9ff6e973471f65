#include "vynhostsettingscheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace {

// Edits (insertions, deletions, substitutions and swaps of neighbours) that turn `a` into `b`.
int editDistance(const QString& a, const QString& b)
{
    const int n = a.size();
    const int m = b.size();
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (int i = 0; i <= n; ++i)
        d[size_t(i)][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int best = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                                 d[size_t(i - 1)][size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    }
    return d[size_t(n)][size_t(m)];
}

// JSON's null, or no value at all.
bool isNull(const QVariant& value)
{
    return !value.isValid() || value.userType() == QMetaType::Nullptr;
}

// The value's kind as a message names it.
QString kindOf(const QVariant& value)
{
    if (isNull(value))
        return QStringLiteral("null");
    switch (value.type()) {
    case QVariant::String:
        return QStringLiteral("the text \"%1\"").arg(value.toString());
    case QVariant::Bool:
        return QStringLiteral("a boolean");
    case QVariant::List:
    case QVariant::StringList:
        return QStringLiteral("a list");
    case QVariant::Map:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("a number");
    }
}

bool isList(const QVariant& value)
{
    return value.type() == QVariant::List || value.type() == QVariant::StringList;
}

bool isContainerOrNull(const QVariant& value)
{
    return isList(value) || value.type() == QVariant::Map || isNull(value);
}

}  // namespace

VynHostSettingsCheck::VynHostSettingsCheck(const QMap<QString, QString>& kinds)
    : m_kinds(kinds)
{
}

VynHostSettingsCheck VynHostSettingsCheck::fromDescription(const QByteArray& json)
{
    QMap<QString, QString> kinds;
    const QJsonArray settings = QJsonDocument::fromJson(json).object()
                                    .value(QStringLiteral("launchSettings")).toArray();
    for (const QJsonValue& setting : settings) {
        const QJsonObject key = setting.toObject();
        kinds.insert(key.value(QStringLiteral("name")).toString(),
                     key.value(QStringLiteral("type")).toString());
    }
    return VynHostSettingsCheck(kinds);
}

QString VynHostSettingsCheck::problem(const QString& key, const QVariant& value) const
{
    const auto kind = m_kinds.constFind(key);
    return kind == m_kinds.constEnd() ? unknownKeyProblem(key) : valueProblem(*kind, value);
}

QString VynHostSettingsCheck::unknownKeyProblem(const QString& key) const
{
    const QString closest = closestKey(key);
    if (closest.isEmpty())
        return QStringLiteral("is not a known setting (none is close; vyn --api-json lists them)");
    return QStringLiteral("is not a known setting; did you mean \"%1\"?").arg(closest);
}

// Spelling aside, a known key that holds the whole of `key` ("entryPoint" in
// "applicationEntryPoint") counts as one edit away.
QString VynHostSettingsCheck::closestKey(const QString& key) const
{
    const QString folded = key.toLower();
    QString closest;
    int closestDistance = std::max(2, int(key.size()) / 3) + 1;
    for (auto it = m_kinds.constBegin(); it != m_kinds.constEnd(); ++it) {
        const QString known = it.key().toLower();
        int distance = editDistance(folded, known);
        if (folded.size() >= 4 && known.contains(folded))
            distance = std::min(distance, 1);
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = it.key();
        }
    }
    return closest;
}

// Each kind as the runtime reads it (see VynSettingKeys): a value that it cannot read as the kind
// is named with what it is taken as.
QString VynHostSettingsCheck::valueProblem(const QString& kind, const QVariant& value)
{
    const QString is = kindOf(value);
    if (kind == QLatin1String("text") && isContainerOrNull(value))
        return QStringLiteral("should be text, not %1: the empty text is used").arg(is);
    if (kind == QLatin1String("boolean")) {
        if (isContainerOrNull(value))
            return QStringLiteral("should be true or false, not %1: false is used").arg(is);
        const QString text = value.toString().toLower();
        const QStringList words{QString(), QStringLiteral("0"), QStringLiteral("false"),
                                QStringLiteral("1"), QStringLiteral("true")};
        if (value.type() == QVariant::String && !words.contains(text))
            return QStringLiteral("is %1, which counts as true").arg(is);
    }
    if (kind == QLatin1String("number")) {
        bool ok = false;
        value.toInt(&ok);
        if (isContainerOrNull(value) || !ok)
            return QStringLiteral("should be a number, not %1: 0 is used").arg(is);
    }
    if (kind == QLatin1String("list") && !isList(value))
        return QStringLiteral("should be a list, not %1: an empty list is used").arg(is);
    if (kind == QLatin1String("string list") && !isList(value)
        && value.type() != QVariant::String)
        return QStringLiteral("should be a list of strings, not %1: an empty list is used").arg(is);
    return QString();
}
