#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaMethod>
#include <QString>
#include <QVariant>

#include "vynwebenginewire.h"

class QObject;

// The script interface of a native object as its meta-object gives it, for the channel script:
// public slots, invokable methods and signals, by name and by signature, and properties. A call by
// name picks the overload whose parameters take the arguments best; every call converts its
// arguments to the parameters' types and its result for script (VynWebEngineWire).
class VynWebEngineInterface
{
public:
    // The class's name in script: its class info "VynScriptName", else the C++ name.
    static QString scriptName(const QMetaObject& metaObject);
    // {m: [[name, channel]], g: [[signature, index, channel]], p: [[name, index, writable]],
    // s: [[name, index, signature]]}. The channel is "xhr" for the methods that wait for another
    // page (they evaluate script there), which the prompt() channel cannot do, else "prompt".
    static QJsonObject describe(const QMetaObject& metaObject);
    // The index of the method of that name for `args` (the one with the fewest parameters when
    // they fill none, so that the call says so); -1 when there is none of that name.
    static int overload(const QMetaObject& metaObject, const QString& name, const QJsonArray& args);
    // Whether script may call the method of that index.
    static bool callable(const QMetaObject& metaObject, int index);

    struct Result
    {
        QVariant value;
        QString error;  // empty when the call was made
        bool typeError = true;  // script gets a TypeError, or, for too few arguments, an Error
    };
    static Result invoke(QObject& object, const QMetaMethod& method, const QJsonArray& args,
                         const VynWebEngineWire::ObjectOf& objectOf);

private:
    static bool scriptVisible(const QMetaMethod& method);
};
