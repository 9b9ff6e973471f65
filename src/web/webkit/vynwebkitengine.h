#pragma once

#include "vynengine.h"
#include "vynlocaloriginaccess.h"
#include "vynscriptcontext.h"

#include <QList>
#include <QPointer>

class VynTrustedOrigins;
class VynWebView;

// QtWebKit behind the engine seam: it makes each window's page (VynWebView with its VynWebKitPage),
// keeps local storage in the user data directory and lets the application's local pages request
// web hosts (VynLocalOriginAccess).
class VynWebKitEngine : public VynEngine
{
public:
    VynWebKitEngine(const VynScriptContext& context, const VynTrustedOrigins& trustedOrigins);

    QString name() const override;
    VynPage* createPage(const QVariantMap& options, QWidget* parent) override;
    void setColorScheme(bool dark) override;
    bool darkColorScheme() const;

    const VynScriptContext& scriptContext() const;
    const VynTrustedOrigins& trustedOrigins() const;

private:
    const VynScriptContext m_context;
    const VynTrustedOrigins& m_trustedOrigins;
    bool m_dark = false;
    // The views of the pages made, which go with their windows.
    QList<QPointer<VynWebView>> m_views;
    const VynLocalOriginAccess m_localOriginAccess;
};
