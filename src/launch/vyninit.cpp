#include "vyninit.h"

#include "vynapp.h"
#include "vynlaunchsettings.h"

extern "C" VYN_EXPORT int vyn_init(int argc, char** argv, void* settings, int settingsKind)
{
    const QVariantMap launchSettings = VynLaunchSettings::fromHost(settings, settingsKind);
    VynLaunchSettings::applyIdentity(launchSettings);
    int appArgc = argc;  // QApplication keeps a reference to the count for its whole life
    VynApp app(appArgc, argv, launchSettings);
    const int exitCode = app.exec();
    // Pages write their local storage back when they are destroyed; windows still open would take
    // the last writes with them, and a restarted copy would not see them.
    app.closeRemainingWindows();
    app.startRequestedCopy();
    return exitCode;
}
