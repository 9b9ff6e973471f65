#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct QMetaObject;

// The script interface of classes as their meta-objects give it: for each class the name script
// knows it by (the class info "VynScriptName", else its class name; QObject's members are those of
// "QtObject"), the class it extends, every public slot and signal and every property that the
// class itself declares, and the promise forms that the runtime's document script makes of its
// start slots (kind "function"). Beside them, the launch settings: each key with the kind of
// value it is read as, which the host checks settings against.
class VynApiDescription
{
public:
    static QJsonObject describe(const QList<const QMetaObject*>& classes);
    static QJsonArray launchSettings();
    static QJsonObject describeClass(const QMetaObject& metaObject);

    // Every class whose objects page script can reach through `Vyn`.
    static QList<const QMetaObject*> scriptClasses();

private:
    static QString scriptName(const QMetaObject& metaObject);
    static const QMetaObject* scriptBase(const QMetaObject& metaObject);
    static QJsonArray methods(const QMetaObject& metaObject);
    static QJsonArray promiseForms(const QMetaObject& metaObject, const QJsonArray& members);
    static QJsonArray properties(const QMetaObject& metaObject);
};
