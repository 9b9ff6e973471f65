#include "vyndocumentscope.h"

#include "vynactionfacade.h"
#include "vynapi.h"
#include "vyncall.h"
#include "vynframe.h"
#include "vynlifetime.h"
#include "vynmenubarfacade.h"
#include "vynmenufacade.h"
#include "vynnativetrayicon.h"
#include "vynnativewindow.h"
#include "vynpage.h"
#include "vyntrayiconfacade.h"
#include "vynwebviewfacade.h"
#include "vynwindowfacade.h"
#include "vynwindowmanager.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

namespace {

// Every scope not yet ended, for the end of the run.
QSet<VynDocumentScope*>& liveScopes()
{
    static QSet<VynDocumentScope*> scopes;
    return scopes;
}

bool runEnded = false;

// How long one slice of deleting connection objects may take.
const int reapSliceMs = 8;

}  // namespace

VynDocumentScope::VynDocumentScope(VynFrame& frame, const VynScriptContext& context)
    : m_frame(&frame)
    , m_context(context)
{
    liveScopes().insert(this);
}

VynDocumentScope::~VynDocumentScope()
{
    end();
    for (const QPointer<VynScriptObject>& facade : qAsConst(m_facades))
        delete facade.data();
}

QList<VynScriptObject*> VynDocumentScope::scriptObjects() const
{
    QList<VynScriptObject*> objects =
        findChildren<VynScriptObject*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QPointer<VynScriptObject>& facade : m_facades) {
        if (facade)
            objects.append(facade.data());
    }
    return objects;
}

VynApi* VynDocumentScope::root()
{
    if (!m_root)
        m_root = new VynApi(*this);
    return m_root;
}

void VynDocumentScope::end()
{
    if (m_ended)
        return;
    m_ended = true;
    liveScopes().remove(this);
    m_frame = nullptr;
    const QList<VynScriptObject*> objects = scriptObjects();
    for (VynScriptObject* object : objects)
        object->cutScriptConnections();
    const QList<VynCall*> calls = findChildren<VynCall*>(QString(), Qt::FindDirectChildrenOnly);
    for (VynCall* call : calls)
        call->cancel();
    removeWhatWasMade();
    if (!runEnded)
        VynLifetime::instance().whenIdle(this, [this] { return reapSlice(); });
}

bool VynDocumentScope::reapSlice()
{
    const QDeadlineTimer deadline(reapSliceMs);
    const QList<VynScriptObject*> objects = scriptObjects();
    for (VynScriptObject* object : objects) {
        if (!object->deleteConnections(deadline))
            return false;
    }
    VynLifetime::instance().deleteLater(this);
    return true;
}

bool VynDocumentScope::hasEnded() const
{
    return m_ended;
}

void VynDocumentScope::endAll()
{
    runEnded = true;
    const QList<VynDocumentScope*> scopes = liveScopes().values();
    for (VynDocumentScope* scope : scopes)
        scope->end();
}

QUrl VynDocumentScope::baseUrl() const
{
    return m_frame ? m_frame->baseUrl() : QUrl();
}

VynFrame* VynDocumentScope::frame() const
{
    return m_frame;
}

VynNativeWindow* VynDocumentScope::window() const
{
    return m_frame ? m_context.windows.windowShowing(&m_frame->page()) : nullptr;
}

VynWindowManager& VynDocumentScope::windows() const
{
    return m_context.windows;
}

VynNativeApp& VynDocumentScope::app() const
{
    return m_context.app;
}

template <typename Make>
QObject* VynDocumentScope::facadeOf(QObject* native, Make make)
{
    if (!native)
        return nullptr;
    if (VynScriptObject* known = m_facades.value(native))
        return known;
    VynScriptObject* facade = make();
    m_facades.insert(native, facade);
    // Script's object of a native object goes with it, so that using it is a script error at once.
    connect(native, &QObject::destroyed, this, [this, native] { forget(native); });
    return facade;
}

void VynDocumentScope::forget(QObject* native)
{
    VynScriptObject* facade = m_facades.take(native);
    // Script's object of a native object that goes is unusable at once. At the end of the run no
    // script runs any more, and the engine's connection objects are left to the end of the process.
    if (facade && !runEnded)
        delete facade;
}

QObject* VynDocumentScope::scriptObjectFor(VynNativeWindow* window)
{
    return facadeOf(window ? &window->widget() : nullptr,
                    [this, window] { return new VynWindowFacade(*window, *this); });
}

QObject* VynDocumentScope::scriptObjectFor(VynNativeTrayIcon* icon)
{
    return facadeOf(icon ? &icon->object() : nullptr,
                    [this, icon] { return new VynTrayIconFacade(*icon, *this); });
}

QObject* VynDocumentScope::scriptObjectFor(VynPage* page)
{
    return facadeOf(page ? page->view() : nullptr,
                    [this, page] { return new VynWebViewFacade(*page, *this); });
}

QObject* VynDocumentScope::scriptObjectFor(QMenuBar* bar)
{
    return facadeOf(bar, [this, bar] { return new VynMenuBarFacade(*bar, *this); });
}

QObject* VynDocumentScope::scriptObjectFor(QMenu* menu)
{
    return facadeOf(menu, [this, menu] { return new VynMenuFacade(*menu, *this); });
}

QObject* VynDocumentScope::scriptObjectFor(QAction* action)
{
    return facadeOf(action, [this, action] { return new VynActionFacade(*action); });
}

QObject* VynDocumentScope::nativeOf(const QObject* scriptObject) const
{
    for (auto facade = m_facades.cbegin(); facade != m_facades.cend(); ++facade) {
        if (facade.value() == scriptObject)
            return const_cast<QObject*>(facade.key());
    }
    return nullptr;
}

void VynDocumentScope::adopt(QObject* made)
{
    m_made.append(made);
}

// Whether `object` goes with an ancestor that the document made too.
static bool goesWithAncestor(const QObject* object, const QSet<const QObject*>& made)
{
    for (const QObject* o = object->parent(); o; o = o->parent()) {
        if (made.contains(o))
            return true;
    }
    return false;
}

void VynDocumentScope::removeWhatWasMade()
{
    QSet<const QObject*> everything;
    for (const QPointer<QObject>& object : qAsConst(m_made))
        everything.insert(object.data());
    VynLifetime& lifetime = VynLifetime::instance();
    for (const QPointer<QObject>& made : qAsConst(m_made)) {
        if (!made || goesWithAncestor(made, everything))
            continue;
        // A menu leaves its parents through its entry; an action leaves every menu that shows it,
        // and its shortcut with it.
        auto* menu = qobject_cast<QMenu*>(made.data());
        QAction* entry = menu ? menu->menuAction() : qobject_cast<QAction*>(made.data());
        if (entry) {
            const QList<QWidget*> shownIn = entry->associatedWidgets();
            for (QWidget* widget : shownIn)
                widget->removeAction(entry);
        }
        lifetime.deleteLater(made);
    }
    m_made.clear();
}
