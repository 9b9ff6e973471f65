#include "vynapinet.h"

#include "vynsharedservice.h"

QPointer<VynApiNet> VynApiNet::s_instance;

VynApiNet::VynApiNet(QObject* parent)
    : QObject(parent)
{
}

VynApiNet::~VynApiNet() = default;

VynApiNet* VynApiNet::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}
