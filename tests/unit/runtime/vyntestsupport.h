#pragma once

#include "vynapp.h"

#include <QCoreApplication>

// The application object of a test program that runs one.
inline VynApp& vynTestApp()
{
    return *qobject_cast<VynApp*>(QCoreApplication::instance());
}
