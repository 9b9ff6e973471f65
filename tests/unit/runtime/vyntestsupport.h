#pragma once

#include "vynapp.h"
#include "vynwindowregistry.h"

#include <QCoreApplication>

// The window registry for windows that a test builds itself: the application object's where the
// test program runs one (the services are bound to the first registry that asks for them), else
// one of its own whose restart does nothing and that trusts the default origins only (qrc:).
inline VynWindowRegistry& vynTestWindows()
{
    if (auto* app = qobject_cast<VynApp*>(QCoreApplication::instance()))
        return app->windows();
    static VynWindowRegistry windows([] {}, VynTrustedOrigins::fromSettings(QVariantMap()),
                                     QVariantMap());
    return windows;
}

// The application object of a test program that runs one.
inline VynApp& vynTestApp()
{
    return *qobject_cast<VynApp*>(QCoreApplication::instance());
}
