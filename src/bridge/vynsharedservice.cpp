#include "vynsharedservice.h"

#include <QCoreApplication>
#include <QList>

static QList<QPointer<QObject>>& services()
{
    static QList<QPointer<QObject>> all;
    return all;
}

void VynSharedService::remember(QObject* service)
{
    services().removeAll(QPointer<QObject>());
    services().append(service);
}

void VynSharedService::rehomeChildrenOf(const QObject* dyingParent)
{
    for (const QPointer<QObject>& service : services()) {
        if (service && service->parent() == dyingParent)
            service->setParent(QCoreApplication::instance());
    }
}
