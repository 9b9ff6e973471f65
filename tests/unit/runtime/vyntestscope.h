#pragma once

#include "vyndocumentscope.h"
#include "vynscriptcontext.h"
#include "vyntestsupport.h"

#include <QPointer>

#include <memory>

// The script objects of one document, held by a test as page script holds them: a document scope
// of the page that a window shows (whatever that page loads meanwhile), with facades of its own.
// The scope ends with this object, taking away what its facades added to menus.
class VynTestScope
{
public:
    // The document of a hidden window of its own, which goes with this object.
    VynTestScope()
        : VynTestScope(*vynTestWindow())
    {
        m_ownWindow.reset(&m_window);
    }
    // The document of `window`, which must outlive this object.
    explicit VynTestScope(VynWindow& window)
        : m_window(window)
        , m_scope(new VynDocumentScope(window.page()->mainFrame(),
                                       VynScriptContext{vynTestApp().windows(), vynTestApp()}))
    {
    }
    ~VynTestScope() { end(); }
    VynTestScope(const VynTestScope&) = delete;
    VynTestScope& operator=(const VynTestScope&) = delete;

    VynWindow& window() const { return m_window; }
    VynDocumentScope& scope() const { return *m_scope; }
    // The document goes, as when its page loads another one.
    void end()
    {
        if (m_scope)
            m_scope->end();
    }

    // This document's object of `native`, as the class that script meets.
    template <typename Facade, typename Native>
    Facade* facadeOf(Native* native) const
    {
        return qobject_cast<Facade*>(m_scope->scriptObjectFor(native));
    }

private:
    VynWindow& m_window;
    QPointer<VynDocumentScope> m_scope;
    std::unique_ptr<VynWindow> m_ownWindow;
};
