#pragma once

#include <QMetaMethod>
#include <QMetaObject>
#include <QStringList>

// The public slots that a class declares itself, as "ReturnType name(Args)", in meta-object order:
// what page script can call on it beyond its base classes.
inline QStringList ownPublicSlots(const QMetaObject& meta)
{
    QStringList slotList;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
            slotList << QString::fromLatin1(method.typeName()) + QLatin1Char(' ')
                            + QString::fromLatin1(method.methodSignature());
    }
    return slotList;
}
