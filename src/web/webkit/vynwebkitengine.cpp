#include "vynwebkitengine.h"

#include "vynwebbackend.h"
#include "vynwebkitpage.h"
#include "vynwebview.h"

std::unique_ptr<VynEngine> VynWebBackend::create(const VynScriptContext& context,
                                                 const VynTrustedOrigins& trustedOrigins)
{
    return std::make_unique<VynWebKitEngine>(context, trustedOrigins);
}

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
    return &(new VynWebView(options, *this, parent))->adapter();
}

const VynScriptContext& VynWebKitEngine::scriptContext() const
{
    return m_context;
}

const VynTrustedOrigins& VynWebKitEngine::trustedOrigins() const
{
    return m_trustedOrigins;
}
