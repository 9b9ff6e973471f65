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

// One past the highest index among the keys: the length of a typed array, whose elements are all
// listed.
static qint64 lengthOfListedElements(const QVariantMap& map)
{
    qint64 length = 0;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        length = qMax<qint64>(length, qint64(indexOf(entry.key())) + 1);
    return length;
}

static std::optional<QByteArray> fromArrayLike(const QVariantMap& map)
{
    const QString lengthKey = QStringLiteral("length");
    const qint64 length = map.contains(lengthKey) ? lengthOf(map.value(lengthKey))
                                                  : lengthOfListedElements(map);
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

bool VynBytes::isByteData(const QVariant& data)
{
    return data.type() == QVariant::ByteArray || data.type() == QVariant::List
           || data.type() == QVariant::Map;
}

// At least as many bytes as the UTF-8 form of `text` takes: exactly that where every surrogate is
// paired.
static qint64 utf8SizeAtMost(const QString& text)
{
    qint64 size = 0;
    for (int at = 0; at < text.size(); ++at) {
        const ushort unit = text.at(at).unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            size += 4;
            ++at;
        } else {
            size += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
    }
    return size;
}

std::optional<QByteArray> VynBytes::utf8Of(const QString& text, int maximumSize, int pieceLength)
{
    if (text.size() <= pieceLength)
        return text.size() <= maximumSize / 3 || utf8SizeAtMost(text) <= maximumSize
                   ? std::optional<QByteArray>(text.toUtf8())
                   : std::nullopt;
    const qint64 size = utf8SizeAtMost(text);
    if (size > maximumSize)
        return std::nullopt;
    // A piece at a time, a surrogate pair never split between two pieces.
    QByteArray bytes;
    bytes.reserve(int(size));
    for (int offset = 0; offset < text.size();) {
        int length = qMin(pieceLength, text.size() - offset);
        if (offset + length < text.size() && text.at(offset + length - 1).isHighSurrogate())
            ++length;
        bytes.append(QStringView(text).mid(offset, length).toUtf8());
        offset += length;
    }
    return bytes;
}
