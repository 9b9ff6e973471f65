#include "vynbytes.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

char lowEightBits(const QVariant& value)
{
    return static_cast<char>(value.toInt() & 0xff);
}

// The index that `key` writes in decimal ("0", "1", ...), or -1 for any other key.
int indexOf(const QString& key)
{
    bool ok = false;
    const int index = key.toInt(&ok);
    return ok && index >= 0 && QString::number(index) == key ? index : -1;
}

// The "length" entry as a number, rounded like an integer conversion but never wrapped around:
// lengths beyond the longest read as one more than it.
qint64 lengthOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number > 0 ? qRound64(qMin(number, VynBytes::maximumArrayLikeLength + 1.0)) : 0;
    const qint64 wide = value.toLongLong(&ok);
    return ok ? qMin<qint64>(wide, VynBytes::maximumArrayLikeLength + 1) : 0;
}

using Problem = VynBytes::Problem;
using Conversion = VynBytes::Conversion;

Conversion failure(Problem problem)
{
    return Conversion{QByteArray(), problem};
}

Conversion fromArrayLike(const QVariantMap& map)
{
    const auto length = map.constFind(QStringLiteral("length"));
    if (length == map.cend())
        return failure(Problem::NoByteForm);
    const qint64 size = lengthOf(*length);
    if (size > VynBytes::maximumArrayLikeLength)
        return failure(Problem::ArrayLikeTooLong);
    if (size <= 0)
        return Conversion{QByteArray("", 0)};
    // Absent entries read as 0: start from zeros and place the entries the map holds, so that the
    // work follows the map's size, not the length.
    QByteArray bytes(int(size), '\0');
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const int index = indexOf(entry.key());
        if (index >= 0 && index < size)
            bytes[index] = lowEightBits(entry.value());
    }
    return Conversion{bytes};
}

Conversion fromList(const QVariantList& list)
{
    QByteArray bytes;
    bytes.reserve(list.size());
    for (const QVariant& element : list)
        bytes.append(lowEightBits(element));
    return Conversion{bytes};
}

}  // namespace

const QString VynBytes::viewBytesKey = QStringLiteral("__vynBytes");

Conversion VynBytes::fromScriptValue(const QVariant& data)
{
    switch (int(data.type())) {
    case QVariant::Invalid:
        return Conversion{QByteArray("", 0)};
    case QVariant::ByteArray:
        return Conversion{data.toByteArray()};
    case QVariant::Map: {
        const QVariantMap map = data.toMap();
        const QVariant view = map.value(viewBytesKey);
        if (view.type() == QVariant::ByteArray)
            return Conversion{view.toByteArray()};
        return fromArrayLike(map);
    }
    case QVariant::List:
        return fromList(data.toList());
    case QVariant::String:
        // Qt's own string-to-bytes conversion is UTF-8; script strings give one byte per character.
        return Conversion{data.toString().toLatin1()};
    default:
        return hasTextForm(data) ? Conversion{data.toString().toLatin1()}
                                 : failure(Problem::NoByteForm);
    }
}

Conversion VynBytes::textOrBytes(const QVariant& data)
{
    if (!hasTextForm(data))
        return fromScriptValue(data);
    const std::optional<QByteArray> text = utf8Of(data.toString());
    return text ? Conversion{*text} : failure(Problem::TextTooLong);
}

bool VynBytes::hasTextForm(const QVariant& data)
{
    switch (int(data.type())) {
    case QVariant::String:
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return true;
    default:
        return false;
    }
}

QString VynBytes::explanation(Problem problem)
{
    switch (problem) {
    case Problem::None:
        break;
    case Problem::ArrayLikeTooLong:
        return QStringLiteral("is array-like data longer than %1 elements")
            .arg(maximumArrayLikeLength);
    case Problem::TextTooLong:
        return QStringLiteral("is text longer than %1 bytes as UTF-8").arg(maximumUtf8Size);
    case Problem::NoByteForm:
        return QStringLiteral("has no byte or text form: give a string, a number, an array of "
                              "numbers, an object with a length, an ArrayBuffer or a typed array");
    }
    return QString();
}

// At least as many bytes as the UTF-8 form of `text` takes: exactly that where every surrogate is
// paired.
namespace {

qint64 utf8SizeAtMost(const QString& text)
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

}  // namespace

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
