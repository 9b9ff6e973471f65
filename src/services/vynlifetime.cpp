#include "vynlifetime.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

thread_local int deliveriesInProgress = 0;

QPointer<VynLifetime> s_instance;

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
    // The outermost loop is about to wait: nothing at all is in progress.
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
            this, [this] {
                if (hasIdleWork() && nothingInProgress(0))
                    doIdleWork();
            });
}

void VynLifetime::deleteLater(QObject* object)
{
    object = deletionTarget(object);
    if (!object || isPendingDeletion(object))
        return;
    if (object == QCoreApplication::instance()) {
        qDebug("Vyn: the application object is not deleted: it ends only with the application");
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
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

bool VynLifetime::isGoing(const QObject* object) const
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (isPendingDeletion(o))
            return true;
    }
    return false;
}

void VynLifetime::deletePendingNow()
{
    m_idleSteps.clear();
    while (!m_pending.isEmpty())
        deletePending();
}

void VynLifetime::whenIdle(QObject* owner, const std::function<bool()>& step)
{
    m_idleSteps.append(IdleStep{owner, step});
    reapWhenIdle();
}

bool VynLifetime::hasIdleWork() const
{
    return !m_pending.isEmpty() || !m_idleSteps.isEmpty();
}

void VynLifetime::doIdleWork()
{
    runIdleSteps();
    if (!m_pending.isEmpty())
        deletePending();
    // The loop would wait for an event that may never come; a timer wakes it for the next slice.
    if (hasIdleWork())
        reapWhenIdle();
}

void VynLifetime::runIdleSteps()
{
    const QList<IdleStep> steps = std::exchange(m_idleSteps, QList<IdleStep>());
    for (const IdleStep& step : steps) {
        if (step.owner && !step.step())
            m_idleSteps.append(step);
    }
}

bool VynLifetime::nothingInProgress(int ownDeliveries)
{
    return deliveriesInProgress <= ownDeliveries && QThread::currentThread()->loopLevel() <= 1;
}

void VynLifetime::moveFocusOutOf(const QObject* object)
{
    QWidget* focus = QApplication::focusWidget();
    for (const QObject* o = focus; o; o = o->parent()) {
        if (o == object) {
            focus->clearFocus();
            return;
        }
    }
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
        if (!hasIdleWork())
            return;
        if (nothingInProgress(1))
            doIdleWork();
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
        if (object)
            moveFocusOutOf(object);
        delete object.data();
    }
    m_pending.removeAll(QPointer<QObject>());
}
