#include "vynapinet.h"

#include "vynnetinterfaces.h"
#include "vynproxyfactory.h"

#include <QNetworkInterface>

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
