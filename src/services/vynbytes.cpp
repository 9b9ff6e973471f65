#include "vynbytes.h"

#include <QVariantList>
#include <QVariantMap>

static char lowEightBits(const QVariant& value)
{
    return static_cast<char>(value.toInt() & 0xff);
}

static QByteArray fromArrayLike(const QVariantMap& map)
{
    const int length = map.value(QStringLiteral("length")).toInt();
    QByteArray bytes;
    if (length <= 0)
        return bytes;
    // Entries beyond those the map holds read as 0; reserve only what the map can justify so a
    // huge "length" cannot make us allocate up front.
    bytes.reserve(qMin(length, map.size()));
    for (int i = 0; i < length; ++i)
        bytes.append(lowEightBits(map.value(QString::number(i))));
    return bytes;
}

QByteArray VynBytes::fromScriptValue(const QVariant& data)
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
