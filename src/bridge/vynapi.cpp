/*
 * Gives one document's script its root object: the services hang from it, and a few calls of its
 * own are passed on to them or to the application. Each service is made at its first use as a
 * child of the document's scope and then reused.
 */
#include "vynapi.h"

#include "vynapicrypto.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"
#include "vynappfacade.h"
#include "vyndocumentscope.h"
#include "vyndocumentscripts.h"
#include "vynframe.h"
#include "vynnativeapp.h"
#include "vynversion.h"

#include <QCoreApplication>

VynApi::VynApi(VynDocumentScope& scope)
    : VynScriptObject(&scope)
    , m_scope(scope)
{
}

VynApi::~VynApi() = default;

// A held pointer becomes null when its service is deleted, so the next access makes a new one
// instead of returning a dangling object.
template <typename Service, typename... Context>
Service* VynApi::service(QPointer<Service>& held, Context&... context)
{
    if (held)
        return held;
    held = new Service(context..., &m_scope);
    const QMetaObject& made = Service::staticMetaObject;
    // The document's script gave the first one its promise forms; one made anew gets them now,
    // before script sees it.
    VynFrame* frame = m_scope.frame();
    if (m_madeServices.contains(&made) && made.indexOfClassInfo("VynPromiseForms") >= 0 && frame)
        frame->prepareScript(VynDocumentScripts::promiseForms());
    // Recorded only after the test above, so that the first service of a type does not count as
    // one made anew.
    m_madeServices.insert(&made);
    return held;
}

QObject* VynApi::app()
{
    if (!m_app)
        m_app = new VynAppFacade(m_scope.app(), m_scope);
    return m_app;
}

QObject* VynApi::crypto()
{
    return service(m_crypto);
}

QObject* VynApi::io()
{
    return service(m_io, m_scope);
}

QObject* VynApi::net()
{
    return service(m_net);
}

QObject* VynApi::sys()
{
    return system();
}

QObject* VynApi::ui()
{
    return service(m_ui, m_scope);
}

QObject* VynApi::util()
{
    return utility();
}

VynApiSystem* VynApi::system()
{
    return service(m_sys);
}

VynApiUtility* VynApi::utility()
{
    return service(m_util, m_scope);
}

// Asks the scope at every call and holds nothing itself.
QObject* VynApi::window() const
{
    return m_scope.scriptObjectFor(m_scope.window());
}

void VynApi::addToWebFrame(QObject*)
{
}

void VynApi::debug(const QVariant& data)
{
    utility()->debug(data);
}

// A null or an object that is not a VynScriptObject is ignored.
void VynApi::destroy(QObject* obj)
{
    if (auto* scriptObject = qobject_cast<VynScriptObject*>(obj))
        scriptObject->destroyRequested();
}

QString VynApi::exec(const QString& command, const QStringList& args)
{
    return system()->exec(command, args);
}

void VynApi::exit(int returnCode)
{
    // Returns to the caller; the event loop ends once control is back in it.
    QCoreApplication::exit(returnCode);
}

void VynApi::log(const QString& message)
{
    utility()->log(message);
}

void VynApi::restart()
{
    m_scope.app().requestRestart();
}

QString VynApi::engine() const
{
    return m_scope.app().engineName();
}

QString VynApi::version() const
{
    return QStringLiteral(VYN_VERSION);
}
