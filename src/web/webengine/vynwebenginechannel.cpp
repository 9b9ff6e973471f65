/*
 * Answers the JSON requests that documents send to the runtime and decides which documents may be
 * answered. A document's first request, "hello", goes to its page, which introduces it; enter()
 * then ties the document's token to a frame. Later requests find their frame through that token,
 * pass the origin check and are handed to the frame's answer(). Replies are JSON objects, and a
 * refusal carries its message under "e".
 */
#include "vynwebenginechannel.h"

#include "vyntrustedorigins.h"
#include "vynwebengineframe.h"
#include "vynwebenginepage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject refusal(const QString& message)
{
    return QJsonObject{{QStringLiteral("e"), message}};
}

}  // namespace

VynWebEngineChannel::VynWebEngineChannel(const VynTrustedOrigins& trustedOrigins)
    : m_trustedOrigins(trustedOrigins)
{
}

QString VynWebEngineChannel::originText(const QUrl& origin)
{
    if (!origin.isValid() || origin.scheme().isEmpty()
        || origin.toString() == QLatin1String("null"))
        return QStringLiteral("null");
    QString text = origin.scheme().toLower() + QStringLiteral("://") + origin.host().toLower();
    if (origin.port() >= 0)
        text += QStringLiteral(":%1").arg(origin.port());
    return text;
}

bool VynWebEngineChannel::trusts(const QUrl& origin, const QJsonArray& ancestors) const
{
    const auto trusted = [this](const QUrl& url) {
        return originText(url) != QLatin1String("null")
            && m_trustedOrigins.trusts(url.scheme(), url.host(), url.port());
    };
    if (!trusted(origin))
        return false;
    // An empty list passes, as for a main frame; one untrusted ancestor is enough to withhold
    // trust.
    for (const QJsonValue ancestor : ancestors) {
        if (!trusted(QUrl(ancestor.toString())))
            return false;
    }
    return true;
}

QByteArray VynWebEngineChannel::answer(const QByteArray& message, const QUrl& origin,
                                       VynWebEnginePage* page)
{
    const QJsonObject request = QJsonDocument::fromJson(message).object();
    return QJsonDocument(reply(request, origin, page)).toJson(QJsonDocument::Compact);
}

void VynWebEngineChannel::enter(const QString& token, VynWebEngineFrame& frame)
{
    // Entries are swept here, when a document enters, rather than when one ends: those whose frame
    // is gone or has since taken another token. Until then reply() must compare the tokens itself.
    m_documents.removeIf([](const auto& entry) {
        return !entry.value() || entry.value()->token() != entry.key();
    });
    m_documents.insert(token, &frame);
}

QJsonObject VynWebEngineChannel::reply(const QJsonObject& request, const QUrl& origin,
                                       VynWebEnginePage* page)
{
    const QString token = request.value(QStringLiteral("t")).toString();
    if (request.value(QStringLiteral("c")) == QLatin1String("hello")) {
        // A null page means that the request came over the scheme, where no introduction is
        // accepted.
        if (!page || token.isEmpty() || m_documents.contains(token))
            return refusal(QStringLiteral("Vyn: a document introduces itself once, over prompt()"));
        page->scriptTaskStarted();
        return page->introduce(request, origin);
    }
    const QPointer<VynWebEngineFrame> frame = m_documents.value(token);
    // Script may still hold the objects of a document that has gone.
    if (!frame || frame->token() != token)
        return refusal(QStringLiteral("Vyn: the document of this object has gone"));
    const QString from = originText(origin);
    // Knowing a token is not enough: the origin that the engine names must match the one stored at
    // introduction.
    if (frame->origin() != from || !trusts(origin, {})) {
        qDebug("Vyn: refused a call from %s: it is not a document with Vyn",
               from.toLocal8Bit().constData());
        return refusal(QStringLiteral("Vyn: refused: the calling document has no Vyn"));
    }
    auto& framePage = static_cast<VynWebEnginePage&>(frame->page());
    framePage.scriptTaskStarted();
    if (request.value(QStringLiteral("c")) == QLatin1String("poll") && frame->isMainFrame())
        framePage.keepFrames(request.value(QStringLiteral("live")).toArray());
    // The guarded pointer is tested again in case the steps above, such as dropping frames that
    // are no longer live, deleted this frame.
    return frame ? frame->answer(request) : refusal(QStringLiteral("Vyn: the document of this object has gone"));
}
