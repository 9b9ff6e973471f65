#include "vynapiui.h"

#include "vynapp.h"
#include "vynsharedservice.h"
#include "vynwindow.h"

QPointer<VynApiUI> VynApiUI::s_instance;

VynApiUI::VynApiUI(QObject* parent)
    : QObject(parent)
{
}

VynApiUI::~VynApiUI() = default;

VynApiUI* VynApiUI::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}

QObject* VynApiUI::appWindow() const
{
    const VynApp* app = VynApp::current();
    return app ? app->appWindow() : nullptr;
}

QObject* VynApiUI::createWindow(const QVariantMap& options)
{
    return new VynWindow(options);
}
