/*
 * Forwards a script's load and eval calls to one page, with relative URLs resolved against the
 * document's base and scripts sent to the main frame through VynFrameAccess, and reads the address
 * afresh at each call.
 */
#include "vynwebviewfacade.h"

#include "vyndocumentscope.h"
#include "vynframeaccess.h"
#include "vynpage.h"
#include "vynurlrules.h"

#include <QWidget>

VynWebViewFacade::VynWebViewFacade(VynPage& page, VynDocumentScope& scope)
    : VynNativeFacade(*page.view())
    , m_page(page)
    , m_scope(scope)
{
}

QString VynWebViewFacade::url() const
{
    return m_page.url().toString();
}

QObject* VynWebViewFacade::load(const QString& url)
{
    m_page.load(VynUrlRules::resolved(url, m_scope.baseUrl()));
    return this;
}

QVariant VynWebViewFacade::eval(const QString& script)
{
    return VynFrameAccess::evaluate(&m_page.mainFrame(), script, "VynWebView.eval");
}

void VynWebViewFacade::frameCreated(QObject*)
{
}
