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
    deleteConnections();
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

// The children are the engine's connection objects. The engine finds each one, when it goes, among
// those of its sender from the newest on; deleting the newest first keeps that linear.
void VynScriptObject::deleteConnections()
{
    const QObjectList connections = children();
    for (auto connection = connections.crbegin(); connection != connections.crend(); ++connection)
        deleteForeign(*connection);
}
