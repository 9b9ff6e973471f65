#include "vynwebengineschemehandler.h"

#include "vynwebenginechannel.h"

#include <QBuffer>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const char* const VynWebEngineSchemeHandler::name = "vyn-call";

void VynWebEngineSchemeHandler::registerScheme()
{
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Documents of every origin may send requests, each with its initiator; the channel decides
    // which to answer.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

VynWebEngineSchemeHandler::VynWebEngineSchemeHandler(VynWebEngineChannel& channel,
                                                     QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_channel(channel)
{
}

void VynWebEngineSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QByteArray message = job->requestUrl().query(QUrl::FullyDecoded).toUtf8();
    const QPointer<QWebEngineUrlRequestJob> held(job);
    const QByteArray reply = m_channel.answer(message, job->initiator(), nullptr);
    // The call may have run the event loop, and the page gone with its request.
    if (!held)
        return;
    auto* body = new QBuffer(job);
    body->setData(reply);
    job->reply("application/json", body);
}
