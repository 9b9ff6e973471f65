#include "vynwindownames.h"

#include "vynnametable.h"

namespace {

const VynNameTable<Qt::WindowType, 3> windowTypes{{
    {"window", Qt::Window},
    {"dialog", Qt::Dialog},
    {"splashscreen", Qt::SplashScreen},
}};

// In the order in which a window's state names it: full screen wins over maximized, and that over
// minimized.
const VynNameTable<Qt::WindowState, 3> windowStates{{
    {"fullscreen", Qt::WindowFullScreen},
    {"maximized", Qt::WindowMaximized},
    {"minimized", Qt::WindowMinimized},
}};

}  // namespace

Qt::WindowType VynWindowNames::typeNamed(const QString& name)
{
    return windowTypes.valueOf(name).value_or(Qt::Widget);
}

Qt::WindowState VynWindowNames::stateNamed(const QString& name)
{
    return windowStates.valueOf(name).value_or(Qt::WindowNoState);
}

QString VynWindowNames::nameOfType(Qt::WindowType type)
{
    return windowTypes.nameOf(type);
}

QString VynWindowNames::nameOfState(Qt::WindowStates states)
{
    return windowStates.nameWhere(
        [states](Qt::WindowState state) { return states.testFlag(state); });
}
