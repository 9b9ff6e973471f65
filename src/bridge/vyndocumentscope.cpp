#include "vyndocumentscope.h"

#include "vynactionfacade.h"
#include "vynapi.h"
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
    const QList<VynScriptObject*> objects = findChildren<VynScriptObject*>(QString(), Qt::FindDirectChildrenOnly);
    for (VynScriptObject* object : objects)
        object->cutScriptConnections();
    removeWhatWasMade();
    VynLifetime::instance().deleteLater(this);
}

bool VynDocumentScope::hasEnded() const
{
    return m_ended;
}

void VynDocumentScope::endAll()
{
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
    delete m_facades.take(native).data();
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
    return facadeOf(action, [this, action] { return new VynActionFacade(*action, *this); });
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

void VynDocumentScope::removeWhatWasMade()
{
    VynLifetime& lifetime = VynLifetime::instance();
    for (const QPointer<QObject>& made : qAsConst(m_made)) {
        if (!made)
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
