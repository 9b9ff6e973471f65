#pragma once

#include "vyndevelopermode.h"
#include "vynwindowmanager.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class VynEngine;
class VynTrayIcon;
class VynWindow;

// The application's windows and tray icons, as the script side sees them: it creates every window
// (its page made by the engine; in developer mode with the developer tools), knows the main
// window and which window shows a page, and destroys the windows and tray icons still open at the
// end. A window that has accepted a close or waits for its deletion (VynLifetime) is no longer one
// of them. While a tray icon is there, closing the last window does not end the application.
class VynWindowRegistry : public VynWindowManager
{
public:
    // `settings` are the launch settings, read for developer mode.
    VynWindowRegistry(VynEngine& engine, const QVariantMap& settings);
    ~VynWindowRegistry() override;
    VynWindowRegistry(const VynWindowRegistry&) = delete;
    VynWindowRegistry& operator=(const VynWindowRegistry&) = delete;

    VynWindow* createMainWindow(const QVariantMap& options);
    // Null before start-up and once the main window is closed or destroyed.
    VynWindow* main() const;
    // Every live window, the main window first.
    QList<VynWindow*> liveWindows() const;
    // Destroys every window and tray icon still alive, so that their pages save what they hold.
    void destroyAll();

    VynNativeWindow* mainWindow() const override;
    QList<VynNativeWindow*> windows() const override;
    VynNativeWindow* windowShowing(const VynPage* page) const override;
    VynNativeWindow* createWindow(const QVariantMap& options) override;
    VynNativeTrayIcon* createTrayIcon(const QVariantMap& options) override;
    bool showTrayMessage(const QString& title, const QString& body, int timeoutMs,
                         const std::function<void()>& clicked) override;

private:
    // Windows are kept as widgets: a window's signals may be delivered while it is being
    // destroyed, when it no longer is a VynWindow.
    using WindowPointer = QPointer<QWidget>;

    static VynWindow* live(const WindowPointer& window);
    VynWindow* newWindow(const QVariantMap& options, bool main);
    QList<VynTrayIcon*> trayIcons() const;
    // Once the last tray icon has gone, the application ends with its last visible window again,
    // and at once when none is left.
    void trayIconGone();
    // A window that goes leaves its place to be remembered. Once script has destroyed the last
    // window, no page is left that could end the application: it ends, unless a tray icon keeps
    // it running.
    void windowDeleted(QObject* window);

    VynEngine& m_engine;
    // Windows destroy themselves when they close; their entries then read null.
    QList<WindowPointer> m_windows;
    WindowPointer m_main;
    QList<QPointer<VynTrayIcon>> m_trayIcons;
    // The context of the registry's own connections, which go with it.
    QObject m_connections;
    VynDeveloperMode m_developerMode;
};
