#pragma once

#include "vynsharedservice.h"

#include <QObject>
#include <QVariantMap>

class VynNotifier;
class VynWindowManager;

// The UI service `Vyn.ui`: the application's main window, new windows, desktop notifications and
// tray icons.
// One instance per process, shared by every root script object.
class VynApiUI : public QObject, public VynSharedService<VynApiUI>
{
    Q_OBJECT
    Q_PROPERTY(QObject* appWindow READ appWindow)

public:
    VynApiUI(VynWindowManager& windows, QObject* parent);

public slots:
    QObject* appWindow() const;
    // A new hidden top-level window, independent of the window whose script asked for it.
    QObject* createWindow(const QVariantMap& options);
    // A tray icon from {icon, tooltip}; null where the desktop has no tray.
    QObject* createTrayIcon(const QVariantMap& options);
    // A desktop notification from {title, body, icon, timeout, id}: through the desktop's
    // notification service, else a tray icon's balloon. True when it was shown.
    bool notify(const QVariantMap& options);

signals:
    // The user clicked the notification that `notify` showed with this "id".
    void notificationClicked(const QString& id);

private:
    VynWindowManager& m_windows;
    VynNotifier* m_notifier;
};
