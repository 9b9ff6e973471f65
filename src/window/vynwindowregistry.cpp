#include "vynwindowregistry.h"

#include "vynlifetime.h"
#include "vyntrayicon.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWebFrame>
#include <QWebPage>

#include <algorithm>

VynWindowRegistry::VynWindowRegistry(std::function<void()> restart,
                                     VynTrustedOrigins trustedOrigins, const QVariantMap& settings)
    : m_restart(std::move(restart))
    , m_trustedOrigins(std::move(trustedOrigins))
    , m_developerMode(settings, *this)
{
    m_callingPageExpiry.setSingleShot(true);
    m_callingPageExpiry.setInterval(0);
    QObject::connect(&m_callingPageExpiry, &QTimer::timeout, &m_connections,
                     [this] { m_callingPage.clear(); });
    QObject::connect(&VynLifetime::instance(), &VynLifetime::aboutToDelete, &m_connections,
                     [this](QObject* object) { windowDeleted(object); });
}

VynWindowRegistry::~VynWindowRegistry() = default;

VynWindow* VynWindowRegistry::createMainWindow(const QVariantMap& options)
{
    VynWindow* window = newWindow(options);
    m_main = window;
    return window;
}

VynWindow* VynWindowRegistry::main() const
{
    return live(m_main);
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

QWidget* VynWindowRegistry::mainWindow() const
{
    return main();
}

QList<QWidget*> VynWindowRegistry::windows() const
{
    QList<QWidget*> windows;
    if (main())
        windows.append(main());
    for (const WindowPointer& window : m_windows) {
        if (live(window) && window != m_main)
            windows.append(window.data());
    }
    return windows;
}

QWebPage* VynWindowRegistry::pageOf(const QWidget* window) const
{
    const auto* vynWindow = qobject_cast<const VynWindow*>(window);
    const VynWebView* view = vynWindow ? vynWindow->view() : nullptr;
    return view ? view->page() : nullptr;
}

QWidget* VynWindowRegistry::windowOf(const QWebPage* page) const
{
    if (!page)
        return nullptr;
    const QList<QWidget*> live = windows();
    for (QWidget* window : live) {
        if (pageOf(window) == page)
            return static_cast<VynWindow*>(window)->hasClosed() ? nullptr : window;
    }
    return nullptr;
}

QObject* VynWindowRegistry::createWindow(const QVariantMap& options)
{
    return newWindow(options);
}

void VynWindowRegistry::restart()
{
    m_restart();
}

QObject* VynWindowRegistry::createTrayIcon(const QVariantMap& options)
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
    for (VynTrayIcon* icon : icons) {
        if (icon->showMessage(title, body, timeoutMs, clicked))
            return true;
    }
    return false;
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
    const QList<QWidget*> live = windows();
    const bool anyVisible =
        std::any_of(live.cbegin(), live.cend(), [](const QWidget* window) { return window->isVisible(); });
    if (!anyVisible)
        QCoreApplication::quit();
}

void VynWindowRegistry::windowDeleted(QObject* window)
{
    const bool ours = std::any_of(m_windows.cbegin(), m_windows.cend(),
                                  [window](const WindowPointer& known) { return known == window; });
    if (ours && windows().isEmpty() && QApplication::quitOnLastWindowClosed())
        QCoreApplication::quit();
}

const VynTrustedOrigins& VynWindowRegistry::trustedOrigins() const
{
    return m_trustedOrigins;
}

QWebPage* VynWindowRegistry::callingPage() const
{
    return m_callingPage.data();
}

void VynWindowRegistry::setCallingPage(QWebPage* page)
{
    m_callingPage = page;
    if (!m_callingPageExpiry.isActive())
        m_callingPageExpiry.start();
}

QUrl VynWindowRegistry::callerBaseUrl() const
{
    const QWebPage* page = m_callingPage ? m_callingPage.data() : pageOf(mainWindow());
    return page ? page->currentFrame()->baseUrl() : QUrl();
}

VynWindow* VynWindowRegistry::live(const WindowPointer& window)
{
    if (!window || VynLifetime::instance().isPendingDeletion(window))
        return nullptr;
    return static_cast<VynWindow*>(window.data());
}

VynWindow* VynWindowRegistry::newWindow(const QVariantMap& options)
{
    m_windows.removeAll(WindowPointer());
    auto* window = new VynWindow(m_developerMode.windowOptions(options), *this);
    m_developerMode.equip(*window);
    m_windows.append(window);
    return window;
}
