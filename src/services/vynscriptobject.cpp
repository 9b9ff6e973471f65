#include "vynscriptobject.h"

#include "vynlifetime.h"

#include <QEvent>

namespace {

// The connection objects are the engine's, of a class without run-time type information, which the
// sanitizer build's check of dynamic types would take for a broken object.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
void deleteForeign(QObject* object)
{
    delete object;
}

}  // namespace

VynScriptObject::VynScriptObject(QObject* parent)
    : QObject(parent)
{
}

VynScriptObject::~VynScriptObject()
{
    cutScriptConnections();
    deleteConnections(QDeadlineTimer(QDeadlineTimer::Forever));
}

void VynScriptObject::destroyRequested()
{
    VynLifetime::instance().deleteLater(this);
}

void VynScriptObject::cutScriptConnections()
{
    disconnect(this, nullptr, nullptr, nullptr);
}

bool VynScriptObject::event(QEvent* event)
{
    // Script's deleteLater() arrives as a deferred deletion.
    if (event->type() == QEvent::DeferredDelete) {
        destroyRequested();
        return true;
    }
    return QObject::event(event);
}

bool VynScriptObject::deleteConnections(const QDeadlineTimer& deadline)
{
    // Newest first: the object's list of children then shrinks from its end.
    while (!children().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        deleteForeign(children().last());
    }
    return true;
}
