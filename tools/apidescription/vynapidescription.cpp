#include "vynapidescription.h"

#include "vynapi.h"
#include "vynapicrypto.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"
#include "vynapp.h"
#include "vynmenu.h"
#include "vynmenubar.h"
#include "vynsettingkeys.h"
#include "vynwebpage.h"
#include "vyntrayicon.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

QList<const QMetaObject*> VynApiDescription::scriptClasses()
{
    return {&VynApi::staticMetaObject,        &VynApp::staticMetaObject,
            &VynApiCrypto::staticMetaObject,  &VynApiIO::staticMetaObject,
            &VynApiNet::staticMetaObject,     &VynApiSystem::staticMetaObject,
            &VynApiUI::staticMetaObject,      &VynApiUtility::staticMetaObject,
            &VynWindow::staticMetaObject,     &VynWebView::staticMetaObject,
            &VynWebPage::staticMetaObject,    &VynMenuBar::staticMetaObject,
            &VynMenu::staticMetaObject,       &VynTrayIcon::staticMetaObject};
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
    const QMetaObject* base = metaObject.superClass();
    return QJsonObject{
        {QStringLiteral("name"), QString::fromLatin1(metaObject.className())},
        {QStringLiteral("extends"), base ? QString::fromLatin1(base->className()) : QString()},
        {QStringLiteral("methods"), methods(metaObject)},
        {QStringLiteral("properties"), properties(metaObject)}};
}

// Public slots and signals from the class's own part of the table. A slot with default arguments
// appears once per number of arguments it can be called with, as the meta-object lists it.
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
