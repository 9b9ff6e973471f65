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

static std::optional<QByteArray> fromArrayLike(const QVariantMap& map)
{
    const QVariant lengthValue = map.value(QStringLiteral("length"));
    // Checked as a number first: an integer conversion of a huge length, either sign, wraps around.
    bool numeric = false;
    const double number = lengthValue.toDouble(&numeric);
    if (numeric && number > VynBytes::maximumArrayLikeLength)
        return std::nullopt;
    const int length = numeric && !(number > 0) ? 0 : lengthValue.toInt();
    if (length <= 0)
        return QByteArray();
    // Absent entries read as 0: start from zeros and place the entries the map holds, so that the
    // work follows the map's size, not the length.
    QByteArray bytes(length, '\0');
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
