#include "vynwebengineschemehandler.h"

#include "vynwebenginechannel.h"

#include <QBuffer>
#include <QPointer>
#include <QTimer>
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

// The engine hands the request over inside a task of its own, in which it runs none of its other
// work, so a call that waits for another page would never hear from it: the call is made from the
// event loop, once the engine's task has ended.
void VynWebEngineSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QByteArray message = job->requestUrl().query(QUrl::FullyDecoded).toUtf8();
    const QUrl origin = job->initiator();
    QTimer::singleShot(0, this, [this, message, origin, held = QPointer<QWebEngineUrlRequestJob>(job)] {
        if (!held)
            return;
        const QByteArray reply = m_channel.answer(message, origin, nullptr);
        // The call may have run the event loop, and the page gone with its request.
        if (!held)
            return;
        auto* body = new QBuffer(held.data());
        body->setData(reply);
        held->reply("application/json", body);
    });
}
