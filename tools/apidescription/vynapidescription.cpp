#include "vynapidescription.h"

#include "vynactionfacade.h"
#include "vynapi.h"
#include "vynapicrypto.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"
#include "vynappfacade.h"
#include "vyncall.h"
#include "vynmenubarfacade.h"
#include "vynmenufacade.h"
#include "vynsettingkeys.h"
#include "vyntrayiconfacade.h"
#include "vynwebviewfacade.h"
#include "vynwindowfacade.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

QList<const QMetaObject*> VynApiDescription::scriptClasses()
{
    return {&QObject::staticMetaObject,          &VynApi::staticMetaObject,
            &VynAppFacade::staticMetaObject,     &VynApiCrypto::staticMetaObject,
            &VynApiIO::staticMetaObject,         &VynApiNet::staticMetaObject,
            &VynApiSystem::staticMetaObject,     &VynApiUI::staticMetaObject,
            &VynApiUtility::staticMetaObject,    &VynWindowFacade::staticMetaObject,
            &VynWebViewFacade::staticMetaObject, &VynMenuBarFacade::staticMetaObject,
            &VynMenuFacade::staticMetaObject,    &VynActionFacade::staticMetaObject,
            &VynTrayIconFacade::staticMetaObject, &VynCall::staticMetaObject};
}

QString VynApiDescription::scriptName(const QMetaObject& metaObject)
{
    if (&metaObject == &QObject::staticMetaObject)
        return QStringLiteral("QtObject");
    const int info = metaObject.indexOfClassInfo("VynScriptName");
    return info >= metaObject.classInfoOffset()
               ? QString::fromLatin1(metaObject.classInfo(info).value())
               : QString::fromLatin1(metaObject.className());
}

// The nearest base class whose members script sees: classes of the runtime's own that add nothing
// to the script interface are passed over.
const QMetaObject* VynApiDescription::scriptBase(const QMetaObject& metaObject)
{
    const QMetaObject* base = metaObject.superClass();
    while (base && base != &QObject::staticMetaObject && base->methodOffset() == base->methodCount()
           && base->propertyOffset() == base->propertyCount())
        base = base->superClass();
    return base;
}

QJsonObject VynApiDescription::describe(const QList<const QMetaObject*>& classes)
{
    QJsonArray list;
    for (const QMetaObject* metaObject : classes)
        list.append(describeClass(*metaObject));
    return QJsonObject{{QStringLiteral("classes"), list},
                       {QStringLiteral("launchSettings"), launchSettings()}};
}

QJsonArray VynApiDescription::launchSettings()
{
    QJsonArray list;
    for (const VynSettingKeys::Key& key : VynSettingKeys::all())
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(key.name)},
                                {QStringLiteral("type"), VynSettingKeys::kindName(key.kind)}});
    return list;
}

QJsonObject VynApiDescription::describeClass(const QMetaObject& metaObject)
{
    const QMetaObject* base = scriptBase(metaObject);
    return QJsonObject{
        {QStringLiteral("name"), scriptName(metaObject)},
        {QStringLiteral("extends"), base ? scriptName(*base) : QString()},
        {QStringLiteral("methods"), methods(metaObject)},
        {QStringLiteral("properties"), properties(metaObject)}};
}

// The functions that the runtime's document script gives a service (promise-forms.js): for each
// name in the class info "VynPromiseForms", "NAMEAsync" with the arguments of each overload of the
// slot "startNAME" among `members`, and, where those are not one option record, also with a record
// of call options after them (signal, onProgress). Each gives a promise.
QJsonArray VynApiDescription::promiseForms(const QMetaObject& metaObject, const QJsonArray& members)
{
    QJsonArray list;
    const int info = metaObject.indexOfClassInfo("VynPromiseForms");
    if (info < metaObject.classInfoOffset())
        return list;
    const QStringList names =
        QString::fromLatin1(metaObject.classInfo(info).value()).split(QLatin1Char(' '));
    for (const QString& name : names) {
        const QString start = QStringLiteral("start") + name.left(1).toUpper() + name.mid(1);
        for (const QJsonValue member : members) {
            QJsonObject form = member.toObject();
            if (form.value(QStringLiteral("name")).toString() != start)
                continue;
            form.insert(QStringLiteral("name"), name + QStringLiteral("Async"));
            form.insert(QStringLiteral("kind"), QStringLiteral("function"));
            form.insert(QStringLiteral("result"), QStringLiteral("Promise"));
            list.append(form);
            QJsonArray arguments = form.value(QStringLiteral("arguments")).toArray();
            const bool oneRecord = arguments.size() == 1
                && arguments.at(0).toObject().value(QStringLiteral("type"))
                       == QLatin1String("QVariantMap");
            if (oneRecord)
                continue;
            arguments.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("callOptions")},
                                         {QStringLiteral("type"), QStringLiteral("QVariantMap")}});
            form.insert(QStringLiteral("arguments"), arguments);
            list.append(form);
        }
    }
    return list;
}

// Public slots and signals from the class's own part of the table (QObject's: all of them), and the
// class's promise forms. A slot with default arguments appears once per number of arguments it can
// be called with, as the meta-object lists it.
QJsonArray VynApiDescription::methods(const QMetaObject& metaObject)
{
    QJsonArray list;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        const bool isSignal = method.methodType() == QMetaMethod::Signal;
        const bool isSlot = method.methodType() == QMetaMethod::Slot;
        if (method.access() != QMetaMethod::Public || !(isSignal || isSlot))
            continue;
        QJsonArray arguments;
        const QList<QByteArray> types = method.parameterTypes();
        const QList<QByteArray> names = method.parameterNames();
        for (int a = 0; a < types.size(); ++a)
            arguments.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(names.value(a))},
                                         {QStringLiteral("type"), QString::fromLatin1(types.at(a))}});
        list.append(QJsonObject{
            {QStringLiteral("name"), QString::fromLatin1(method.name())},
            {QStringLiteral("kind"), isSignal ? QStringLiteral("signal") : QStringLiteral("slot")},
            {QStringLiteral("arguments"), arguments},
            {QStringLiteral("result"), QString::fromLatin1(method.typeName())}});
    }
    for (const QJsonValue form : promiseForms(metaObject, list))
        list.append(form);
    return list;
}

QJsonArray VynApiDescription::properties(const QMetaObject& metaObject)
{
    QJsonArray list;
    for (int i = metaObject.propertyOffset(); i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        list.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(property.name())},
                                {QStringLiteral("kind"), QStringLiteral("property")},
                                {QStringLiteral("type"), QString::fromLatin1(property.typeName())},
                                {QStringLiteral("writable"), property.isWritable()}});
    }
    return list;
}
