#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

// The lifetime rule for the native objects that page script reaches (windows, web views, menu
// bars, menus, actions, root objects, services, the application): such an object is only ever
// deleted from the event loop, once every event delivery, signal emission and script call in
// progress has returned. Until then it lives on, so that code further down the call stack (the
// toolkit still delivering a menu's signal, a page whose script another window's script is
// destroying, a dialog's loop) never finds it gone.
//
// Deletion asked for while anything is in progress waits: a window that is to go is hidden at once
// and no longer counts as one of the application's windows (isPendingDeletion), and the deletion
// itself happens when the outermost event loop is about to wait, or, outside any loop, from the
// next timer that nothing else is running under. The application object refuses to be deleted.
//
// Objects follow the rule once managed: the toolkit's own deferred deletion of them (the inherited
// deleteLater slot, a window closing with delete-on-close) is then carried out here as well.
class VynLifetime : public QObject
{
    Q_OBJECT

public:
    // The process-wide instance, a child of the application object, made on first use.
    static VynLifetime& instance();

    void manage(QObject* object);
    // Every managed object still alive.
    QList<QObject*> managedObjects() const;
    // Deletes `object` with its children once nothing is in progress; null does nothing. A managed
    // submenu's entry stands for its submenu.
    void deleteLater(QObject* object);
    bool isPendingDeletion(const QObject* object) const;
    // At the end of the run, when no script runs any more: deletes every object still waiting, and
    // whatever their deletion schedules in turn.
    void deletePendingNow();

signals:
    // `object` is about to be deleted, with its children, now that nothing is in progress.
    void aboutToDelete(QObject* object);

public:
    // Counts one event delivery in progress on its thread while it lives; the application object
    // keeps one around every event it delivers.
    class Delivery
    {
    public:
        Delivery();
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VynLifetime(QObject* parent);
    // True when no more than `ownDeliveries` event deliveries are in progress and no nested event
    // loop runs: nothing further down the stack can still use an object.
    static bool nothingInProgress(int ownDeliveries);
    void reapWhenIdle();
    void deletePending();

    QSet<QObject*> m_managed;
    QList<QPointer<QObject>> m_pending;
    bool m_timerArmed = false;
};
