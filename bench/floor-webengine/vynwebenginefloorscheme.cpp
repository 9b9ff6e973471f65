/*
 * Passes the query of each request to the host as the message and finishes the job with the reply,
 * within the same call or later. The handler is a child of the host and is destroyed with it.
 */
#include "vynwebenginefloorscheme.h"

#include "vynwebenginefloorhost.h"

#include <QBuffer>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const char* const VynWebEngineFloorScheme::name = "vyn-floor";

void VynWebEngineFloorScheme::registerScheme()
{
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Requests of documents of other origins (the pages' file: and http: origins) are allowed
    // and carry their initiator; the host decides which to answer.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

VynWebEngineFloorScheme::VynWebEngineFloorScheme(VynWebEngineFloorHost* host)
    : QWebEngineUrlSchemeHandler(host)
    , m_host(host)
{
}

void VynWebEngineFloorScheme::requestStarted(QWebEngineUrlRequestJob* job)
{
    // Percent-encoding is undone here: "%7B%22m%22" becomes the {"m" that the host can parse as
    // JSON.
    const QByteArray message = job->requestUrl().query(QUrl::FullyDecoded).toUtf8();
    m_host->answer(QStringLiteral("xhr"), job->initiator(), message,
                   [job = QPointer<QWebEngineUrlRequestJob>(job)](const QByteArray& reply) {
                       // The engine may delete the job before a late reply comes; the QPointer is
                       // then null and the reply is dropped.
                       if (!job)
                           return;
                       // The job reads the buffer after this callback has returned, so the buffer
                       // belongs to the job and goes with it.
                       auto* body = new QBuffer(job);
                       body->setData(reply);
                       job->reply("application/json", body);
                   });
}
