#include "vynapicrypto.h"

#include "vynsharedservice.h"

QPointer<VynApiCrypto> VynApiCrypto::s_instance;

VynApiCrypto::VynApiCrypto(QObject* parent)
    : QObject(parent)
{
}

VynApiCrypto::~VynApiCrypto() = default;

VynApiCrypto* VynApiCrypto::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}
