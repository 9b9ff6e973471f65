#pragma once

#include "vynwindowstates.h"

#include <QString>

class QWidget;

// Windows that come back where the user left them: a window made with the option "stateName"
// takes the place, state and screen saved under that name, and its own are saved when it goes
// (closed, destroyed, or at the end of the run) once it has been shown. The states live in the
// runtime's folder of the data folder; a saved place that no screen shows any more is moved onto
// one.
class VynRememberedWindows
{
public:
    static void restore(QWidget& window, const QString& name);
    static void save(const QWidget& window, const QString& name);

private:
    // Found when first needed: the data folder is settled by then.
    static VynWindowStates states();
};
