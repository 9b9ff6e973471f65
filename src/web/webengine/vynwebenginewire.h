#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QVariant>

#include <functional>

class QObject;

// Values between native code and the channel script (channel.js) as JSON: records and lists as
// objects and arrays, bytes as {"$b": Base64}, dates as {"$d": milliseconds since the epoch}, native
// objects as handles {"$h": id, "$c": class name}. No value at all (undefined in script) is an
// undefined QJsonValue.
class VynWebEngineWire
{
public:
    // The handle of a native object, and the object of a handle id (null once it has gone).
    using HandleOf = std::function<QJsonObject(QObject* object)>;
    using ObjectOf = std::function<QObject*(qint64 id)>;

    static QJsonValue toWire(const QVariant& value, const HandleOf& handleOf);
    // The script value as the engine's bridge hands it to native code: numbers as doubles, records
    // as QVariantMap, lists as QVariantList, bytes as QByteArray, dates as QDateTime, handles as
    // QObject*.
    static QVariant fromWire(const QJsonValue& value, const ObjectOf& objectOf);
    // The script value converted for a parameter of `type`; an invalid value when it cannot be.
    static QVariant argument(const QJsonValue& value, QMetaType type, const ObjectOf& objectOf);
    // How well a script value fits a parameter of `type`, for choosing among overloads: 2 fits,
    // 1 converts, 0 does not.
    static int fit(const QJsonValue& value, QMetaType type);
};
