/*
 * Turns a marked prompt() into a call on the host and console messages into lines on stderr. The
 * host may reply inside answer() or afterwards, and the override returns to the script only when
 * the reply is there.
 */
#include "vynwebenginefloorpage.h"

#include "vynwebenginefloorhost.h"

#include <QEventLoop>

#include <cstdio>
#include <memory>

namespace {

// The leading control character keeps ordinary prompt texts from matching by chance.
const QString callMark = QStringLiteral("\u0001vyn-floor-call");

} // namespace

VynWebEngineFloorPage::VynWebEngineFloorPage(VynWebEngineFloorHost* host,
                                             QWebEngineProfile* profile)
    : QWebEnginePage(profile)
    , m_host(host)
{
}

// The page's script waits in prompt() until this returns: an answer that comes later (an eval into
// another view) is waited for in a loop of its own.
bool VynWebEngineFloorPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                             const QString& defaultValue, QString* result)
{
    if (msg != callMark)
        return false;
    struct Answer
    {
        QByteArray reply;
        bool given = false;
        QEventLoop loop;
    };
    // The callback holds a share, so the reply and the loop stay valid for as long as the host
    // keeps the callback.
    const auto answer = std::make_shared<Answer>();
    m_host->answer(QStringLiteral("prompt"), securityOrigin, defaultValue.toUtf8(),
                   [answer](const QByteArray& reply) {
                       answer->reply = reply;
                       answer->given = true;
                       answer->loop.quit();
                   });
    // quit() has no effect on a loop that is not running; entering it after an immediate reply
    // would wait for a quit() that has already passed.
    if (!answer->given)
        answer->loop.exec();
    *result = QString::fromUtf8(answer->reply);
    return true;
}

void VynWebEngineFloorPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                                     const QString& message, int lineNumber,
                                                     const QString& sourceID)
{
    std::fprintf(stderr, "CONSOLE\t%s\t%s:%d\n", qUtf8Printable(message), qUtf8Printable(sourceID),
                 lineNumber);
}
