#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// The lifetime rule for the native objects that page script reaches (windows, web views, menu
// bars, menus, actions, tray icons) and for the script objects of each document: such an object is
// only ever deleted from the event loop, once every event delivery, signal emission and script call
// in progress has returned. Until then it lives on, so that code further down the call stack (the
// toolkit still delivering a menu's signal, a page whose script another window's script is
// destroying, a dialog's loop) never finds it gone.
//
// Deletion asked for while anything is in progress waits: a window that is to go is hidden at once
// and no longer counts as one of the application's windows (isPendingDeletion), and the deletion
// itself happens when the outermost event loop is about to wait, or, outside any loop, from the
// next timer that nothing else is running under. Before an object is deleted, those who asked to
// hear of it stop their pages' script inside it (aboutToDelete), and the keyboard focus leaves it,
// so that no script runs and no focus rests inside an object whose deletion has begun.
class VynLifetime : public QObject
{
    Q_OBJECT

public:
    // The process-wide instance, a child of the application object, made on first use.
    static VynLifetime& instance();

    // Deletes `object` with its children once nothing is in progress; null does nothing. A
    // submenu's entry stands for its submenu.
    void deleteLater(QObject* object);
    // True from the request until the object is gone, its destruction included.
    bool isPendingDeletion(const QObject* object) const;
    // True when `object` is pending deletion or lies inside one that is.
    bool isGoing(const QObject* object) const;
    // At the end of the run, when no script runs any more: deletes every object still waiting, and
    // whatever their deletion schedules in turn. Idle work still to do is dropped.
    void deletePendingNow();
    // Runs `step` whenever nothing is in progress, as deletions are, again and again until it
    // returns true or `owner` goes. A step does a slice of a long piece of work, a few
    // milliseconds, so that the application answers between slices.
    void whenIdle(QObject* owner, const std::function<bool()>& step);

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

private:
    explicit VynLifetime(QObject* parent);
    // True when no more than `ownDeliveries` event deliveries are in progress and no nested event
    // loop runs: nothing further down the stack can still use an object.
    static bool nothingInProgress(int ownDeliveries);
    static void moveFocusOutOf(const QObject* object);
    bool hasIdleWork() const;
    void doIdleWork();
    void runIdleSteps();
    void reapWhenIdle();
    void deletePending();

    struct IdleStep
    {
        QPointer<QObject> owner;
        std::function<bool()> step;
    };

    QList<QPointer<QObject>> m_pending;
    QList<IdleStep> m_idleSteps;
    bool m_timerArmed = false;
};
