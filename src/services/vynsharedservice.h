#pragma once

#include "vynlifetime.h"

#include <QCoreApplication>
#include <QPointer>

// Gives a service class its process-wide instance behind Vyn.crypto, io, net, sys, ui or util, and
// the accessor `instance`.
//
// The first call creates the service as a child of the application object, so that it outlives
// every window and root object that refers to it and goes with the application. Script may destroy
// it (under the lifetime rule); the next call then creates it again, the same way. The arguments
// are what the service's constructor takes before its parent.
template <typename Service>
class VynSharedService
{
public:
    template <typename... Context>
    static Service* instance(Context&... context)
    {
        if (!s_instance) {
            s_instance = new Service(context..., QCoreApplication::instance());
            VynLifetime::instance().manage(s_instance);
        }
        return s_instance;
    }

private:
    static inline QPointer<Service> s_instance;
};
