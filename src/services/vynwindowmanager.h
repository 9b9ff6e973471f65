#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class VynNativeTrayIcon;
class VynNativeWindow;
class VynPage;

// What the script services know of the application's windows and tray icons. The application
// provides it; the services and facades reach windows only through it. Windows that have accepted a
// close or wait for their deletion are no longer among them.
class VynWindowManager
{
public:
    virtual ~VynWindowManager() = default;

    // The main window: null before start-up has created it and once it is closing or gone.
    virtual VynNativeWindow* mainWindow() const = 0;
    // Every live window, the main window first.
    virtual QList<VynNativeWindow*> windows() const = 0;
    // The window that shows `page`; null when there is none any more or it is closing.
    virtual VynNativeWindow* windowShowing(const VynPage* page) const = 0;
    // A new hidden window built from a window option record.
    virtual VynNativeWindow* createWindow(const QVariantMap& options) = 0;
    // A tray icon built from {icon, tooltip}; null where the desktop has no tray.
    virtual VynNativeTrayIcon* createTrayIcon(const QVariantMap& options) = 0;
    // A message in the balloon of a visible tray icon; false when there is none that shows one.
    // `clicked` runs when the user clicks the message.
    virtual bool showTrayMessage(const QString& title, const QString& body, int timeoutMs,
                                 const std::function<void()>& clicked)
        = 0;
};
