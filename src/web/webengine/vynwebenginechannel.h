#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class VynTrustedOrigins;
class VynWebEngineFrame;
class VynWebEnginePage;

// The native end of the channel script (channel.js), whichever way a request came: over a page's
// prompt() hook (with the page and the origin the engine names for the calling document) or over
// the runtime's scheme (with the request's initiator). A document introduces itself once, over
// prompt(); every later request names the document by its token and is answered only when the
// origin the engine names is the one the document was introduced with and is trusted.
class VynWebEngineChannel
{
public:
    explicit VynWebEngineChannel(const VynTrustedOrigins& trustedOrigins);

    // The text of an origin as the channel compares it: scheme://host[:port]; "null" when opaque.
    static QString originText(const QUrl& origin);

    // Whether a document of `origin` gets `Vyn`, in a frame whose ancestors' documents have the
    // origins `ancestors` (location.ancestorOrigins): every one of them must be trusted, and none
    // opaque (data:, sandboxed).
    bool trusts(const QUrl& origin, const QJsonArray& ancestors) const;
    // The reply to `message`; `page` is null for a request over the scheme.
    QByteArray answer(const QByteArray& message, const QUrl& origin, VynWebEnginePage* page);
    // The frame that shows the document of `token` from now on.
    void enter(const QString& token, VynWebEngineFrame& frame);

private:
    QJsonObject reply(const QJsonObject& request, const QUrl& origin, VynWebEnginePage* page);

    const VynTrustedOrigins& m_trustedOrigins;
    QHash<QString, QPointer<VynWebEngineFrame>> m_documents;
};
