#pragma once

#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QObject;
class QWebPage;
class QWidget;
class VynTrustedOrigins;

// What the script services know of the application's windows. The application provides it; the
// services reach windows only through it.
class VynWindowManager
{
public:
    virtual ~VynWindowManager() = default;

    // The main window: null before start-up has created it and once it has been destroyed.
    virtual QWidget* mainWindow() const = 0;
    // Every live window, the main window first.
    virtual QList<QWidget*> windows() const = 0;
    // The page a window shows; null for a window whose web view script destroyed.
    virtual QWebPage* pageOf(const QWidget* window) const = 0;
    // The window whose web view shows `page`; null when there is none any more or it has accepted
    // a close.
    virtual QWidget* windowOf(const QWebPage* page) const = 0;
    // A new hidden window built from a window option record.
    virtual QObject* createWindow(const QVariantMap& options) = 0;
    // Starts a new copy of the application once this one has ended.
    virtual void restart() = 0;
    // A tray icon built from {icon, tooltip}; null where the desktop has no tray.
    virtual QObject* createTrayIcon(const QVariantMap& options) = 0;
    // A message in the balloon of a visible tray icon; false when there is none that shows one.
    // `clicked` runs when the user clicks the message.
    virtual bool showTrayMessage(const QString& title, const QString& body, int timeoutMs,
                                 const std::function<void()>& clicked)
        = 0;
    // The origins whose documents get `Vyn`, fixed by the application at start-up; every window's
    // root object asks here, so nothing a page passes can change them.
    virtual const VynTrustedOrigins& trustedOrigins() const = 0;

    // The page whose script is calling into Vyn, as far as the runtime can tell: the page whose root
    // object script reached last, until control is back in the event loop. Null when unknown.
    virtual QWebPage* callingPage() const = 0;
    virtual void setCallingPage(QWebPage* page) = 0;
    // What relative URLs from script are resolved against: the base URL of the calling page's
    // current frame, or, with no page calling, of the main window's page; empty without either.
    virtual QUrl callerBaseUrl() const = 0;
};
