#include "vynapinet.h"

#include "vynnetinterfaces.h"
#include "vynproxyfactory.h"
#include "vynsharedservice.h"

#include <QNetworkInterface>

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

QVariantList VynApiNet::interfaces() const
{
    return VynNetInterfaces::records(QNetworkInterface::allInterfaces());
}

QStringList VynApiNet::hardwareAddresses() const
{
    return VynNetInterfaces::hardwareAddresses(interfaces());
}

void VynApiNet::setProxyConfig(const QVariantMap& config)
{
    VynProxyFactory::apply(config);
}
