#include "vynapiio.h"

#include "vynsharedservice.h"

QPointer<VynApiIO> VynApiIO::s_instance;

VynApiIO::VynApiIO(QObject* parent)
    : QObject(parent)
{
}

VynApiIO::~VynApiIO() = default;

VynApiIO* VynApiIO::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}
