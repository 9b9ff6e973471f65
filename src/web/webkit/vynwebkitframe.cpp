#include "vynwebkitframe.h"

#include "vynapi.h"
#include "vyndocumentscope.h"
#include "vyndocumentscripts.h"
#include "vyntrustedorigins.h"
#include "vynwebkitengine.h"
#include "vynwebkitpage.h"
#include "vynwebkitscripts.h"

#include <QPainter>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSecurityOrigin>

namespace {

// `text` as a script string literal, every character kept (lone surrogates too).
QString scriptLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            literal += QLatin1Char('\\') + c;
        else if (unit < 0x20 || c.isSurrogate() || unit == 0x2028 || unit == 0x2029)
            literal += QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
        else
            literal += c;
    }
    literal += QLatin1Char('"');
    return literal;
}

bool sameOrigin(const QWebFrame& one, const QWebFrame& other)
{
    const QWebSecurityOrigin a = one.securityOrigin();
    const QWebSecurityOrigin b = other.securityOrigin();
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// The indexes of `frame` in window.frames of each of its ancestors, from the main frame down.
QStringList framePath(const QWebFrame* frame)
{
    QStringList path;
    for (; frame->parentFrame(); frame = frame->parentFrame())
        path.prepend(QString::number(
            frame->parentFrame()->childFrames().indexOf(const_cast<QWebFrame*>(frame))));
    return path;
}

}  // namespace

VynWebKitFrame::VynWebKitFrame(QWebFrame& frame, VynWebKitPage& page,
                               const VynWebKitEngine& engine, bool polyfills)
    : QObject(&frame)
    , m_frame(frame)
    , m_page(page)
    , m_engine(engine)
    , m_polyfills(polyfills)
{
    connect(&frame, &QWebFrame::javaScriptWindowObjectCleared, this,
            &VynWebKitFrame::documentStarted);
    documentStarted();
}

VynWebKitFrame::~VynWebKitFrame()
{
    endDocument();
}

VynWebKitFrame* VynWebKitFrame::of(const QWebFrame* frame)
{
    return frame ? frame->findChild<VynWebKitFrame*>(QString(), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

VynPage& VynWebKitFrame::page() const
{
    return m_page;
}

bool VynWebKitFrame::isMainFrame() const
{
    return !m_frame.parentFrame();
}

QUrl VynWebKitFrame::url() const
{
    return m_frame.url();
}

QUrl VynWebKitFrame::baseUrl() const
{
    return m_frame.baseUrl();
}

QString VynWebKitFrame::name() const
{
    return m_frame.frameName();
}

bool VynWebKitFrame::isTrusted() const
{
    return m_scope && !m_scope->hasEnded();
}

// The engine's evaluation in a frame goes on using the frame after the script has run, and the
// script may have taken the frame out of its page (removed its element, rewritten the parent's
// document), this object with it: a child frame's script is therefore run from the main frame,
// through the child's own eval, which runs it in the child's global scope as the child's
// evaluation would. A frame of another origin, which the main frame may not reach, and whose
// script cannot reach its parent's document either, evaluates by itself.
QVariant VynWebKitFrame::evaluate(const QString& script)
{
    QWebFrame* main = m_frame.page()->mainFrame();
    if (&m_frame == main || !sameOrigin(m_frame, *main))
        return m_frame.evaluateJavaScript(script);
    const QString call = QStringLiteral("(%1)([%2], %3)")
                             .arg(VynWebKitScripts::evaluationInFrame(),
                                  framePath(&m_frame).join(QLatin1Char(',')), scriptLiteral(script));
    return main->evaluateJavaScript(call);
}

QSize VynWebKitFrame::contentsSize() const
{
    return m_frame.contentsSize();
}

QImage VynWebKitFrame::render()
{
    QImage image(m_frame.contentsSize(), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // Pixels the frame does not paint stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A child frame paints itself at its place in the parent; move that place to the origin.
    painter.translate(-m_frame.geometry().topLeft());
    m_frame.render(&painter);
    painter.end();
    return image;
}

void VynWebKitFrame::endDocument()
{
    if (m_scope)
        m_scope->end();
    m_scope.clear();
}

void VynWebKitFrame::colorSchemeChanged(bool dark)
{
    m_frame.evaluateJavaScript(
        QStringLiteral("window.__vynColorScheme && window.__vynColorScheme(%1)")
            .arg(dark ? QStringLiteral("true") : QStringLiteral("false")));
}

void VynWebKitFrame::documentStarted()
{
    endDocument();
    // Every document, whether or not it gets `Vyn`, reports its uncaught errors in full and sees
    // the application's colour scheme.
    m_frame.evaluateJavaScript(VynWebKitScripts::uncaughtErrors());
    m_frame.evaluateJavaScript(QStringLiteral("(%1)(%2)").arg(
        VynWebKitScripts::colorScheme(),
        m_engine.darkColorScheme() ? QStringLiteral("true") : QStringLiteral("false")));
    // The origin of the frame's current document, as the engine settled it: after redirects, the
    // parent's for about:blank and srcdoc, opaque for data: and sandboxed documents.
    const QWebSecurityOrigin origin = m_frame.securityOrigin();
    if (m_engine.trustedOrigins().trusts(origin.scheme(), origin.host(), origin.port())) {
        giveScope();
        return;
    }
    withdraw();
    reportWithheld(origin);
}

void VynWebKitFrame::giveScope()
{
    m_scope = new VynDocumentScope(*this, m_engine.scriptContext());
    m_frame.addToJavaScriptWindowObject(QStringLiteral("Vyn"), m_scope->root(),
                                        QWebFrame::QtOwnership);
    m_frame.evaluateJavaScript(VynWebKitScripts::byteViews());
    const QStringList scripts = VynDocumentScripts::forDocument(isMainFrame(), m_polyfills);
    for (const QString& script : scripts)
        m_frame.evaluateJavaScript(script);
}

void VynWebKitFrame::withdraw()
{
    m_frame.evaluateJavaScript(VynWebKitScripts::withdrawal());
}

void VynWebKitFrame::reportWithheld(const QWebSecurityOrigin& origin) const
{
    // A frame that has not loaded a document yet, and a blank one, have nothing to tell.
    const QUrl document = m_frame.baseUrl();
    if (document.isEmpty() || document == QUrl(QStringLiteral("about:blank")))
        return;
    const int shownLength = 120;
    QString shown = document.toString();
    if (shown.size() > shownLength)
        shown = shown.left(shownLength) + QStringLiteral("...");
    qDebug("No Vyn in %s: %s", shown.toLocal8Bit().constData(),
           VynTrustedOrigins::refusal(origin.scheme(), origin.host(), origin.port())
               .toLocal8Bit()
               .constData());
}
