#include "vynbytes.h"

#include <QVariantList>
#include <QVariantMap>

static char lowEightBits(const QVariant& value)
{
    return static_cast<char>(value.toInt() & 0xff);
}

// The index that `key` writes in decimal ("0", "1", ...), or -1 for any other key.
static int indexOf(const QString& key)
{
    bool ok = false;
    const int index = key.toInt(&ok);
    return ok && index >= 0 && QString::number(index) == key ? index : -1;
}

// The "length" entry as a number, rounded like an integer conversion but never wrapped around:
// lengths beyond the longest read as one more than it.
static qint64 lengthOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number > 0 ? qRound64(qMin(number, VynBytes::maximumArrayLikeLength + 1.0)) : 0;
    const qint64 wide = value.toLongLong(&ok);
    return ok ? qMin<qint64>(wide, VynBytes::maximumArrayLikeLength + 1) : 0;
}

static std::optional<QByteArray> fromArrayLike(const QVariantMap& map)
{
    const qint64 length = lengthOf(map.value(QStringLiteral("length")));
    if (length > VynBytes::maximumArrayLikeLength)
        return std::nullopt;
    if (length <= 0)
        return QByteArray();
    // Absent entries read as 0: start from zeros and place the entries the map holds, so that the
    // work follows the map's size, not the length.
    QByteArray bytes(int(length), '\0');
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const int index = indexOf(entry.key());
        if (index >= 0 && index < length)
            bytes[index] = lowEightBits(entry.value());
    }
    return bytes;
}

std::optional<QByteArray> VynBytes::fromScriptValue(const QVariant& data)
{
    if (data.type() == QVariant::Map)
        return fromArrayLike(data.toMap());
    if (data.type() == QVariant::List) {
        const QVariantList list = data.toList();
        QByteArray bytes;
        bytes.reserve(list.size());
        for (const QVariant& element : list)
            bytes.append(lowEightBits(element));
        return bytes;
    }
    // Qt's own string-to-bytes conversion is UTF-8; script strings give one byte per character.
    if (data.type() == QVariant::String)
        return data.toString().toLatin1();
    return data.toByteArray();
}
