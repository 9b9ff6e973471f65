#include "vynapiui.h"

#include "vynapp.h"
#include "vynwindow.h"

QObject* VynApiUI::appWindow() const
{
    const VynApp* app = VynApp::current();
    return app ? app->appWindow() : nullptr;
}

QObject* VynApiUI::createWindow(const QVariantMap& options)
{
    return new VynWindow(options);
}
