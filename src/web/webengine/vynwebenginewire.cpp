/*
 * Converts values between QVariant and the JSON exchanged with page script, and rates how well a
 * JSON value suits a parameter type. toWire and fromWire go through maps and lists recursively;
 * bytes and dates travel as objects with one marked key, and native objects as handles that the
 * caller's functions make and resolve. argument builds on fromWire to give a value of a
 * parameter's type, while fit looks at the JSON alone and converts nothing.
 */
#include "vynwebenginewire.h"

#include <QDateTime>
#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace {

const QString bytesKey = QStringLiteral("$b");
const QString dateKey = QStringLiteral("$d");
const QString handleKey = QStringLiteral("$h");

bool isObjectType(QMetaType type)
{
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

QJsonValue mapToWire(const QVariantMap& map, const VynWebEngineWire::HandleOf& handleOf)
{
    QJsonObject object;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const QJsonValue value = VynWebEngineWire::toWire(entry.value(), handleOf);
        // Inserting Undefined into a QJsonObject removes the key, so an invalid entry is stored as
        // null to keep its key.
        object.insert(entry.key(), value.isUndefined() ? QJsonValue() : value);
    }
    return object;
}

QJsonValue listToWire(const QVariantList& list, const VynWebEngineWire::HandleOf& handleOf)
{
    QJsonArray array;
    for (const QVariant& item : list) {
        const QJsonValue value = VynWebEngineWire::toWire(item, handleOf);
        // An invalid item goes out as null, so that the items after it keep their index: 1,
        // invalid, 3 becomes [1, null, 3].
        array.append(value.isUndefined() ? QJsonValue() : value);
    }
    return array;
}

}  // namespace

QJsonValue VynWebEngineWire::toWire(const QVariant& value, const HandleOf& handleOf)
{
    if (!value.isValid())
        return QJsonValue(QJsonValue::Undefined);
    const QMetaType type = value.metaType();
    // Tested before the switch, because each pointer type has a type id of its own that no case
    // could list.
    if (isObjectType(type)) {
        QObject* object = value.value<QObject*>();
        return object ? QJsonValue(handleOf(object)) : QJsonValue();
    }
    switch (type.id()) {
    case QMetaType::Nullptr:
        return QJsonValue();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        // Base64 keeps bytes that are not valid text intact: the bytes of "abc" go out as {"$b":
        // "YWJj"}.
        return QJsonObject{{bytesKey, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // A QDate counts from the start of its day in local time. One second after the epoch goes
        // out as {"$d": 1000}.
        return QJsonObject{{dateKey, double(value.toDateTime().toMSecsSinceEpoch())}};
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QVariantMap:
        return mapToWire(value.toMap(), handleOf);
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto entry = hash.cbegin(); entry != hash.cend(); ++entry)
            map.insert(entry.key(), entry.value());
        return mapToWire(map, handleOf);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return listToWire(value.toList(), handleOf);
    default:
        break;
    }
    // Takes other containers, such as QList<int>, as lists. A type that also converts to QString
    // goes out as text instead.
    if (value.canConvert<QVariantList>() && !value.canConvert<QString>())
        return listToWire(value.toList(), handleOf);
    return value.canConvert<QString>() ? QJsonValue(value.toString()) : QJsonValue();
}

QVariant VynWebEngineWire::fromWire(const QJsonValue& value, const ObjectOf& objectOf)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue item : array)
            list.append(fromWire(item, objectOf));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // A mark counts only as the sole key and with the right type of value: {"$b": "YWJj"}
        // gives bytes, while {"$b": 1} stays a map.
        if (object.size() == 1 && object.value(bytesKey).isString())
            return QByteArray::fromBase64(object.value(bytesKey).toString().toLatin1());
        if (object.size() == 1 && object.value(dateKey).isDouble())
            return QDateTime::fromMSecsSinceEpoch(qint64(object.value(dateKey).toDouble()));
        if (object.size() == 1 && object.value(handleKey).isDouble())
            return QVariant::fromValue(objectOf(qint64(object.value(handleKey).toDouble())));
        QVariantMap map;
        for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry)
            map.insert(entry.key(), fromWire(entry.value(), objectOf));
        return map;
    }
    // Both come back as an invalid QVariant, although toWire tells them apart: an invalid value
    // goes out as Undefined, a null pointer as null.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QVariant();
}

// The result has exactly the parameter's type, unless that is QVariant, which takes the value as
// fromWire gives it.
QVariant VynWebEngineWire::argument(const QJsonValue& value, QMetaType type,
                                    const ObjectOf& objectOf)
{
    QVariant converted = fromWire(value, objectOf);
    if (type.id() == QMetaType::QVariant)
        return converted;
    if (isObjectType(type)) {
        QObject* object = converted.value<QObject*>();
        // An object of an unrelated class must not pass for this pointer type, so it becomes a
        // null pointer.
        if (object && !object->metaObject()->inherits(type.metaObject()))
            object = nullptr;
        // Made from the parameter's own pointer type and filled in place, since a variant holding
        // a plain QObject* would have another type.
        QVariant pointer(type);
        *static_cast<QObject**>(pointer.data()) = object;
        return pointer;
    }
    // Null and undefined give the type's default value, such as 0 for an int.
    if (!converted.isValid())
        return QVariant(type);
    if (type.id() == QMetaType::QStringList && value.isString())
        return QStringList{value.toString()};
    // The text "12" becomes 12 for an int parameter; "abc" fails to convert and gives the default,
    // 0.
    if (converted.metaType() != type && !converted.convert(type))
        return QVariant(type);
    return converted;
}

// Scores 2 for a type that matches the value's kind, 1 for one that is merely acceptable and 0 for
// no match. The number 5 scores 2 for int, 1 for QString and 0 for QStringList.
int VynWebEngineWire::fit(const QJsonValue& value, QMetaType type)
{
    const int id = type.id();
    // QVariant takes every value but scores below a matching type, so the more exact parameter
    // wins a comparison.
    if (id == QMetaType::QVariant)
        return 1;
    // An object with either mark is no plain map: {"$h": 3} scores 2 for an object pointer and 0
    // for QVariantMap.
    const bool record = value.isObject() && !value.toObject().contains(handleKey)
        && !value.toObject().contains(bytesKey);
    switch (value.type()) {
    case QJsonValue::String:
        // The comparison in brackets counts as 1 or 0, so a string scores 1 for QUrl and 0 for
        // int.
        return id == QMetaType::QString ? 2 : (id == QMetaType::QByteArray || id == QMetaType::QUrl);
    case QJsonValue::Double:
        return (id == QMetaType::Int || id == QMetaType::Double || id == QMetaType::LongLong) ? 2
            : id == QMetaType::QString || id == QMetaType::Bool;
    case QJsonValue::Bool:
        return id == QMetaType::Bool ? 2 : 1;
    case QJsonValue::Array:
        return (id == QMetaType::QVariantList || id == QMetaType::QStringList) ? 2 : 0;
    case QJsonValue::Object:
        if (isObjectType(type))
            return value.toObject().contains(handleKey) ? 2 : 0;
        if (id == QMetaType::QByteArray)
            return value.toObject().contains(bytesKey) ? 2 : 0;
        return record && (id == QMetaType::QVariantMap || id == QMetaType::QVariantHash) ? 2 : 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        // For a pointer null is a value of its own, while other types only get their default from
        // it.
        return isObjectType(type) ? 2 : 1;
    }
    return 0;
}
