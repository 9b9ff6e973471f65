#include "vynapisystem.h"

#include "vynsharedservice.h"

QPointer<VynApiSystem> VynApiSystem::s_instance;

VynApiSystem::VynApiSystem(QObject* parent)
    : QObject(parent)
{
}

VynApiSystem::~VynApiSystem() = default;

VynApiSystem* VynApiSystem::instance(QObject* parent)
{
    return VynSharedService::obtain(s_instance, parent);
}
