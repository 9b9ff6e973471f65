#include "vynwindowregistry.h"

#include "vynlifetime.h"
#include "vynrememberedwindows.h"
#include "vyntrayicon.h"
#include "vynwindow.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <algorithm>

VynWindowRegistry::VynWindowRegistry(VynEngine& engine, const QVariantMap& settings)
    : m_engine(engine)
    , m_developerMode(settings, *this)
{
    QObject::connect(&VynLifetime::instance(), &VynLifetime::aboutToDelete, &m_connections,
                     [this](QObject* object) { windowDeleted(object); });
}

VynWindowRegistry::~VynWindowRegistry() = default;

VynWindow* VynWindowRegistry::createMainWindow(const QVariantMap& options)
{
    VynWindow* window = newWindow(options, true);
    m_main = window;
    return window;
}

VynWindow* VynWindowRegistry::main() const
{
    return live(m_main);
}

QList<VynWindow*> VynWindowRegistry::liveWindows() const
{
    QList<VynWindow*> windows;
    if (main())
        windows.append(main());
    for (const WindowPointer& window : m_windows) {
        if (live(window) && window != m_main)
            windows.append(live(window));
    }
    return windows;
}

void VynWindowRegistry::destroyAll()
{
    VynLifetime& lifetime = VynLifetime::instance();
    for (const WindowPointer& window : qAsConst(m_windows))
        lifetime.deleteLater(window);
    lifetime.deletePendingNow();
    m_windows.clear();
    m_connections.disconnect();
    qDeleteAll(trayIcons());
    m_trayIcons.clear();
}

VynNativeWindow* VynWindowRegistry::mainWindow() const
{
    return main();
}

QList<VynNativeWindow*> VynWindowRegistry::windows() const
{
    QList<VynNativeWindow*> windows;
    for (VynWindow* window : liveWindows())
        windows.append(window);
    return windows;
}

VynNativeWindow* VynWindowRegistry::windowShowing(const VynPage* page) const
{
    if (!page)
        return nullptr;
    const QList<VynWindow*> windows = liveWindows();
    for (VynWindow* window : windows) {
        if (window->page() == page)
            return window->hasClosed() ? nullptr : window;
    }
    return nullptr;
}

VynNativeWindow* VynWindowRegistry::createWindow(const QVariantMap& options)
{
    return newWindow(options, false);
}

VynNativeTrayIcon* VynWindowRegistry::createTrayIcon(const QVariantMap& options)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    auto* icon = new VynTrayIcon(options);
    m_trayIcons.removeAll(QPointer<VynTrayIcon>());
    m_trayIcons.append(icon);
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(icon, &QObject::destroyed, &m_connections, [this] { trayIconGone(); });
    return icon;
}

bool VynWindowRegistry::showTrayMessage(const QString& title, const QString& body, int timeoutMs,
                                        const std::function<void()>& clicked)
{
    const QList<VynTrayIcon*> icons = trayIcons();
    return std::any_of(icons.cbegin(), icons.cend(), [&](VynTrayIcon* icon) {
        return icon->showMessage(title, body, timeoutMs, clicked);
    });
}

QList<VynTrayIcon*> VynWindowRegistry::trayIcons() const
{
    QList<VynTrayIcon*> live;
    for (const QPointer<VynTrayIcon>& icon : m_trayIcons) {
        if (icon)
            live.append(icon.data());
    }
    return live;
}

void VynWindowRegistry::trayIconGone()
{
    if (!trayIcons().isEmpty())
        return;
    QApplication::setQuitOnLastWindowClosed(true);
    const QList<VynWindow*> live = liveWindows();
    const bool anyVisible = std::any_of(live.cbegin(), live.cend(),
                                        [](const VynWindow* window) { return window->isVisible(); });
    if (!anyVisible)
        QCoreApplication::quit();
}

void VynWindowRegistry::windowDeleted(QObject* window)
{
    const bool ours = std::any_of(m_windows.cbegin(), m_windows.cend(),
                                  [window](const WindowPointer& known) { return known == window; });
    if (!ours)
        return;
    const auto* going = static_cast<VynWindow*>(window);
    if (!going->stateName().isEmpty() && going->wasShown())
        VynRememberedWindows::save(*going, going->stateName());
    if (liveWindows().isEmpty() && QApplication::quitOnLastWindowClosed())
        QCoreApplication::quit();
}

VynWindow* VynWindowRegistry::live(const WindowPointer& window)
{
    if (!window || VynLifetime::instance().isPendingDeletion(window))
        return nullptr;
    return static_cast<VynWindow*>(window.data());
}

VynWindow* VynWindowRegistry::newWindow(const QVariantMap& options, bool main)
{
    m_windows.removeAll(WindowPointer());
    auto* window = new VynWindow(m_developerMode.windowOptions(options), m_engine);
    if (!window->stateName().isEmpty())
        VynRememberedWindows::restore(*window, window->stateName());
    m_developerMode.equip(*window, main);
    m_windows.append(window);
    return window;
}
