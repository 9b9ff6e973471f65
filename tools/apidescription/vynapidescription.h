#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

struct QMetaObject;

// The script interface of classes as their meta-objects give it: for each class its name, the Qt
// class it extends, and every public slot and signal and every property that the class itself
// declares (members inherited from Qt's own classes are left out). Beside them, the launch
// settings: each key with the kind of value it is read as, which the host checks settings against.
class VynApiDescription
{
public:
    static QJsonObject describe(const QList<const QMetaObject*>& classes);
    static QJsonArray launchSettings();
    static QJsonObject describeClass(const QMetaObject& metaObject);

    // Every class whose objects page script can reach through `Vyn`.
    static QList<const QMetaObject*> scriptClasses();

private:
    static QJsonArray methods(const QMetaObject& metaObject);
    static QJsonArray properties(const QMetaObject& metaObject);
};
