/*
 * Creates the WebKit engine object and, through it, the view behind each window's page. The engine
 * holds what its views share and pushes a changed colour scheme to those still alive.
 */
#include "vynwebkitengine.h"

#include "vynwebbackend.h"
#include "vynwebkitpage.h"
#include "vynwebview.h"

// QtWebKit needs nothing of the process beforehand.
void VynWebBackend::prepareProcess() {}

std::unique_ptr<VynEngine> VynWebBackend::create(const VynScriptContext& context,
                                                 const VynTrustedOrigins& trustedOrigins)
{
    return std::make_unique<VynWebKitEngine>(context, trustedOrigins);
}

// The context is copied, but trustedOrigins is also kept by reference and must outlive the engine.
VynWebKitEngine::VynWebKitEngine(const VynScriptContext& context,
                                 const VynTrustedOrigins& trustedOrigins)
    : m_context(context)
    , m_trustedOrigins(trustedOrigins)
    , m_localOriginAccess(trustedOrigins)
{
}

QString VynWebKitEngine::name() const
{
    return QStringLiteral("webkit");
}

VynPage* VynWebKitEngine::createPage(const QVariantMap& options, QWidget* parent)
{
    // A QPointer turns null when its view is destroyed; dropping those here keeps the list from
    // growing.
    m_views.removeAll(QPointer<VynWebView>());
    auto* view = new VynWebView(options, *this, parent);
    m_views.append(view);
    return &view->adapter();
}

void VynWebKitEngine::setColorScheme(bool dark)
{
    if (dark == m_dark)
        return;
    // Stored before the views are told, so a document that starts meanwhile reads the new scheme.
    m_dark = dark;
    for (const QPointer<VynWebView>& view : qAsConst(m_views)) {
        if (view)
            view->colorSchemeChanged(dark);
    }
}

bool VynWebKitEngine::darkColorScheme() const
{
    return m_dark;
}

const VynScriptContext& VynWebKitEngine::scriptContext() const
{
    return m_context;
}

const VynTrustedOrigins& VynWebKitEngine::trustedOrigins() const
{
    return m_trustedOrigins;
}
