#pragma once

#include "vynengine.h"
#include "vynscriptcontext.h"
#include "vynwebenginechannel.h"

#include <QList>
#include <QPointer>

#include <memory>

class QWebEngineProfile;
class VynPrivateFiles;
class VynTrustedOrigins;
class VynWebEngineView;

// Qt WebEngine behind the engine seam: one named, persistent profile in the user data directory
// (local storage survives the run; its files are the user's alone) with the runtime's scheme
// (VynWebEngineSchemeHandler) and its document scripts (channel.js, the colour scheme), and each
// window's view and page in it (VynWebEngineView). The pages go before the profile.
class VynWebEngineEngine : public VynEngine
{
public:
    VynWebEngineEngine(const VynScriptContext& context, const VynTrustedOrigins& trustedOrigins);
    ~VynWebEngineEngine() override;

    QString name() const override;
    VynPage* createPage(const QVariantMap& options, QWidget* parent) override;
    void setColorScheme(bool dark) override;

    const VynScriptContext& scriptContext() const;
    const VynTrustedOrigins& trustedOrigins() const;
    VynWebEngineChannel& channel() const;
    QWebEngineProfile& profile() const;

private:
    static QString profileStoragePath();
    void insertColorSchemeScript();

    const VynScriptContext m_context;
    const VynTrustedOrigins& m_trustedOrigins;
    mutable VynWebEngineChannel m_channel;
    // Goes after the profile, which writes files of its own on its way out.
    std::unique_ptr<VynPrivateFiles> m_profileFiles;
    std::unique_ptr<QWebEngineProfile> m_profile;
    bool m_dark = false;
    QList<QPointer<VynWebEngineView>> m_views;
};
