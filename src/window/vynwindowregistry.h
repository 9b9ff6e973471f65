#pragma once

#include "vyndevelopermode.h"
#include "vyntrustedorigins.h"
#include "vynwindowmanager.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class VynTrayIcon;
class VynWindow;

// The application's windows, as the script services see them: it creates every window (in developer
// mode with the developer tools), knows the main window, which window shows a page and which page
// is calling, and destroys the windows still open at the end. A window waiting for its deletion
// (VynLifetime) is no longer one of them. It also holds the tray icons: while one is visible,
// closing the last window does not end the application.
class VynWindowRegistry : public VynWindowManager
{
public:
    // `restart` is called when script asks for a restart; the pages of every window get `Vyn` in
    // the documents of `trustedOrigins` only; `settings` are the launch settings, read for
    // developer mode.
    VynWindowRegistry(std::function<void()> restart, VynTrustedOrigins trustedOrigins,
                      const QVariantMap& settings);
    ~VynWindowRegistry() override;
    VynWindowRegistry(const VynWindowRegistry&) = delete;
    VynWindowRegistry& operator=(const VynWindowRegistry&) = delete;

    VynWindow* createMainWindow(const QVariantMap& options);
    // Null before start-up and once the main window is closed or destroyed.
    VynWindow* main() const;
    // Destroys every window and tray icon still alive, so that their pages save what they hold.
    void destroyAll();

    QWidget* mainWindow() const override;
    QList<QWidget*> windows() const override;
    QWebPage* pageOf(const QWidget* window) const override;
    QWidget* windowOf(const QWebPage* page) const override;
    QObject* createWindow(const QVariantMap& options) override;
    void restart() override;
    QObject* createTrayIcon(const QVariantMap& options) override;
    bool showTrayMessage(const QString& title, const QString& body, int timeoutMs,
                         const std::function<void()>& clicked) override;
    const VynTrustedOrigins& trustedOrigins() const override;
    QWebPage* callingPage() const override;
    void setCallingPage(QWebPage* page) override;
    QUrl callerBaseUrl() const override;

private:
    // Windows are kept as widgets: a window's signals may be delivered while it is being
    // destroyed, when it no longer is a VynWindow.
    using WindowPointer = QPointer<QWidget>;

    static VynWindow* live(const WindowPointer& window);
    VynWindow* newWindow(const QVariantMap& options);
    QList<VynTrayIcon*> trayIcons() const;
    // Once the last tray icon has gone, the application ends with its last visible window again,
    // and at once when none is left.
    void trayIconGone();
    // Once script has destroyed the last window, no page is left that could end the application:
    // it ends, unless a tray icon keeps it running.
    void windowDeleted(QObject* window);

    // Windows destroy themselves when they close; their entries then read null.
    QList<WindowPointer> m_windows;
    WindowPointer m_main;
    QList<QPointer<VynTrayIcon>> m_trayIcons;
    std::function<void()> m_restart;
    // The context of the registry's own connections, which go with it.
    QObject m_connections;
    const VynTrustedOrigins m_trustedOrigins;
    VynDeveloperMode m_developerMode;
    QPointer<QWebPage> m_callingPage;
    // Forgets the calling page once control is back in the event loop.
    QTimer m_callingPageExpiry;
};
