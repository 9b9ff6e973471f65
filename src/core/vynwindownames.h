#pragma once

#include <QString>
#include <Qt>

// The names by which script gives and reads window types ("window", "dialog", "splashscreen") and
// window states ("fullscreen", "maximized", "minimized"; anything else is the normal state). Names
// given are read in any letter case.
class VynWindowNames
{
public:
    // Qt::Widget for a name that names no type.
    static Qt::WindowType typeNamed(const QString& name);
    static Qt::WindowState stateNamed(const QString& name);
    // "" for a type without a name.
    static QString nameOfType(Qt::WindowType type);
    // Full screen wins over maximized, and that over minimized; "" for the normal state.
    static QString nameOfState(Qt::WindowStates states);
};
