#include "vynlifetime.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

thread_local int deliveriesInProgress = 0;

QPointer<VynLifetime> s_instance;

// Deletes any object, also one of a foreign class that comes without run-time type information
// (the engine's connection objects), which the sanitizer build's check of dynamic types would take
// for a broken object.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
void deleteObject(QObject* object)
{
    delete object;
}

// A submenu's entry in the menu above it belongs to the submenu, which cannot live without it:
// taking the entry away takes the submenu.
QObject* deletionTarget(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    QMenu* menu = action ? action->menu() : nullptr;
    return menu && menu->menuAction() == action ? menu : object;
}

}  // namespace

VynLifetime::Delivery::Delivery()
{
    ++deliveriesInProgress;
}

VynLifetime::Delivery::~Delivery()
{
    --deliveriesInProgress;
}

VynLifetime& VynLifetime::instance()
{
    if (!s_instance)
        s_instance = new VynLifetime(QCoreApplication::instance());
    return *s_instance;
}

VynLifetime::VynLifetime(QObject* parent)
    : QObject(parent)
{
    // On the application object the filter sees the events of every object of the GUI thread.
    QCoreApplication::instance()->installEventFilter(this);
    // The outermost loop is about to wait: nothing at all is in progress.
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
            this, [this] {
                if (!m_pending.isEmpty() && nothingInProgress(0))
                    deletePending();
            });
}

void VynLifetime::manage(QObject* object)
{
    if (!object || m_managed.contains(object))
        return;
    m_managed.insert(object);
    connect(object, &QObject::destroyed, this,
            [this](QObject* destroyed) { m_managed.remove(destroyed); });
}

QList<QObject*> VynLifetime::managedObjects() const
{
    return m_managed.values();
}

void VynLifetime::deleteLater(QObject* object)
{
    // Only managed objects are looked into: others may be foreign ones that are not to be called.
    if (m_managed.contains(object))
        object = deletionTarget(object);
    if (!object || isPendingDeletion(object))
        return;
    if (object == QCoreApplication::instance()) {
        qDebug("Vyn: the application object is not deleted: it ends only with the application");
        return;
    }
    // Every window is managed.
    auto* widget = m_managed.contains(object) ? qobject_cast<QWidget*>(object) : nullptr;
    if (widget && widget->isWindow())
        widget->hide();
    m_pending.append(object);
    reapWhenIdle();
}

bool VynLifetime::isPendingDeletion(const QObject* object) const
{
    for (const QPointer<QObject>& pending : m_pending) {
        if (pending == object)
            return object != nullptr;
    }
    return false;
}

void VynLifetime::deletePendingNow()
{
    while (!m_pending.isEmpty())
        deletePending();
}

bool VynLifetime::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DeferredDelete)
        return false;
    if (watched == QCoreApplication::instance() || m_managed.contains(watched)) {
        deleteLater(watched);
        return true;
    }
    return false;
}

bool VynLifetime::nothingInProgress(int ownDeliveries)
{
    return deliveriesInProgress <= ownDeliveries && QThread::currentThread()->loopLevel() <= 1;
}

void VynLifetime::reapWhenIdle()
{
    // Outside any event loop (before and after the run, in tests) nothing announces that the loop
    // is about to wait; a timer that is the only delivery in progress is as good a moment.
    if (m_timerArmed)
        return;
    m_timerArmed = true;
    QTimer::singleShot(0, this, [this] {
        m_timerArmed = false;
        if (m_pending.isEmpty())
            return;
        if (nothingInProgress(1))
            deletePending();
        else if (QThread::currentThread()->loopLevel() == 0)
            reapWhenIdle();  // no event loop will say when it is about to wait
    });
}

void VynLifetime::deletePending()
{
    // An object counts as pending until it is gone, its destruction included. What these
    // deletions schedule waits for the next idle moment: a destruction signal may run code that is
    // still in progress when it asks.
    const QList<QPointer<QObject>> pending = m_pending;
    for (const QPointer<QObject>& object : pending) {
        if (!object)
            continue;
        emit aboutToDelete(object);
        deleteObject(object.data());
    }
    m_pending.removeAll(QPointer<QObject>());
    if (!m_pending.isEmpty())
        reapWhenIdle();
}
