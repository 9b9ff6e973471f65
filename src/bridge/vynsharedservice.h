#pragma once

#include <QObject>
#include <QPointer>

// The process-wide service objects behind Vyn.crypto, io, net, sys, ui and util.
//
// The first accessor call creates a service with the caller's parent: the main window's web view,
// whose root object asks first. When that web view is destroyed while other windows still live,
// it hands its services to the application object, so that every root object keeps reaching six
// valid services; they are then destroyed with the application object. A service destroyed from
// script is created again by the next accessor call.
class VynSharedService
{
public:
    template <typename Service>
    static Service* obtain(QPointer<Service>& instance, QObject* parent)
    {
        if (!instance) {
            instance = new Service(parent);
            remember(instance);
        }
        return instance;
    }

    // Moves every live service whose parent is `dyingParent` to the application object.
    static void rehomeChildrenOf(const QObject* dyingParent);

private:
    static void remember(QObject* service);
};

// Gives a service class its process-wide instance and the accessor `instance`.
template <typename Service>
class VynSharedInstance
{
public:
    static Service* instance(QObject* parent = nullptr)
    {
        return VynSharedService::obtain(s_instance, parent);
    }

private:
    static inline QPointer<Service> s_instance;
};
