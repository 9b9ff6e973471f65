#pragma once

#include "vynscriptobject.h"

#include <QPoint>
#include <QVariantMap>

class VynDocumentContext;

// The UI service `Vyn.ui`: the application's main window, new windows, desktop notifications and
// tray icons. Each document that has `Vyn` has one of its own.
class VynApiUI : public VynScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* appWindow READ appWindow)
    Q_PROPERTY(QString colorScheme READ colorScheme)

public:
    VynApiUI(VynDocumentContext& document, QObject* parent);

public slots:
    QObject* appWindow() const;
    // "light" or "dark" (VynColorScheme).
    QString colorScheme() const;
    // A new hidden top-level window, independent of the window whose script asked for it; a
    // relative "url" is resolved against this document.
    QObject* createWindow(const QVariantMap& options);
    // A tray icon from {icon, tooltip}, which goes with this document; null where the desktop has
    // no tray.
    QObject* createTrayIcon(const QVariantMap& options);
    // A desktop notification from {title, body, icon, timeout, id}: through the desktop's
    // notification service, else a tray icon's balloon. True when it was shown.
    bool notify(const QVariantMap& options);
    // A modal message box on this document's window (VynMessageBox): {button, index, checked}.
    QVariantMap messageBox(const QVariantMap& options);
    // A menu of this document's that belongs to no bar, for popupMenu; it goes with the document.
    QObject* createMenu(const QString& title = QString());
    // Shows one of this document's menus as a context menu, at the mouse pointer or at (x, y) in
    // this document's window's page, and waits until it closes: the chosen action, or null.
    QObject* popupMenu(QObject* menu);
    QObject* popupMenu(QObject* menu, int x, int y);

signals:
    // The user clicked the notification that this document's `notify` showed with this "id".
    void notificationClicked(const QString& id);
    // The application's colour scheme changed: "light" or "dark".
    void colorSchemeChanged(const QString& scheme);

private:
    QObject* popupMenuAt(QObject* menu, const QPoint& globalPosition);

    VynDocumentContext& m_document;
};
