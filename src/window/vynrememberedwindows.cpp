#include "vynrememberedwindows.h"

#include "vynstandardpaths.h"
#include "vynwindownames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

VynWindowStates VynRememberedWindows::states()
{
    const QString folder = VynStandardPaths::localStoragePath();
    return VynWindowStates(folder.isEmpty() ? QString() : folder + QStringLiteral("windows.json"));
}

void VynRememberedWindows::restore(QWidget& window, const QString& name)
{
    const std::optional<VynSavedWindow> saved = states().load(name);
    if (!saved)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    int preferred = 0;
    for (int i = 0; i < screens.size(); ++i) {
        areas << screens.at(i)->availableGeometry();
        if (screens.at(i)->name() == saved->screen)
            preferred = i;
    }
    window.setGeometry(VynSavedWindow::placedOnScreens(saved->geometry, areas, preferred));
    window.setWindowState(VynWindowNames::stateNamed(saved->state));
}

void VynRememberedWindows::save(const QWidget& window, const QString& name)
{
    // A minimised window comes back in the state it had before.
    const QString state = VynWindowNames::nameOfState(window.windowState() & ~Qt::WindowMinimized);
    const QScreen* screen = window.screen();
    const VynSavedWindow saved{window.normalGeometry(), state, screen ? screen->name() : QString()};
    if (!states().save(name, saved))
        qDebug("Vyn: the place of the window \"%s\" could not be saved",
               name.toLocal8Bit().constData());
}
