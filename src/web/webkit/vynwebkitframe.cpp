#include "vynwebkitframe.h"

#include "vynapi.h"
#include "vyndocumentscope.h"
#include "vyndocumentscripts.h"
#include "vyntrustedorigins.h"
#include "vynurlrules.h"
#include "vynwebkitengine.h"
#include "vynwebkitpage.h"
#include "vynwebkitscripts.h"
#include "vynwebscripts.h"

#include <QPainter>
#include <QWebFrame>
#include <QWebElement>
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

// A document of such a URL takes its origin from the document that holds its frame, or from the
// document that made it: the frame's first, empty document, about:blank, about:srcdoc.
bool takesItsOrigin(const QUrl& url)
{
    return url.isEmpty() || url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0;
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
                               const VynWebKitEngine& engine, const Options& options)
    : QObject(&frame)
    , m_frame(frame)
    , m_page(page)
    , m_engine(engine)
    , m_options(options)
    , m_sandbox(frame)
{
    connect(&frame, &QWebFrame::javaScriptWindowObjectCleared, this,
            &VynWebKitFrame::documentStarted);
    // A load that ends without a document of its own (it failed, was stopped or became a
    // download) leaves the frame's document as it was.
    connect(&frame, &QWebFrame::loadFinished, this, [this] { m_loadingUrl.clear(); });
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
    return isMainFrame() ? m_frame.url() : m_childDocumentUrl;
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
void VynWebKitFrame::prepareScript(const QString& script)
{
    evaluate(script);
}

QVariant VynWebKitFrame::evaluate(const QString& script)
{
    QWebFrame* main = m_frame.page()->mainFrame();
    if (&m_frame == main || !sameOrigin(m_frame, *main))
        return m_frame.evaluateJavaScript(script);
    const QString call = QStringLiteral("(%1)([%2], %3)")
                             .arg(VynWebScripts::evaluationInFrame(),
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

bool VynWebKitFrame::acceptsNavigation(const QUrl& url)
{
    // The engine gives about:blank and about:srcdoc the parent's origin whoever asks for them.
    if (takesItsOrigin(url) && !isTrusted())
        m_askedForByUntrusted = true;
    // A main frame has no element to sandbox; a frame inside a document that is not trusted is
    // sandboxed with that document, and never trusted.
    if (!isMainFrame() && parentTrusted() && !willTrust(url)) {
        if (!m_sandbox.available()) {
            qDebug("Not loading %s: a document that is not trusted is shown in an <iframe> only, "
                   "not in a <%s>",
                   VynUrlRules::forLog(url).toLocal8Bit().constData(),
                   m_frame.ownerElement().tagName().toLower().toLocal8Bit().constData());
            return false;
        }
        // On from the request, so that no document the frame makes in the meantime escapes it.
        m_sandbox.apply(true, m_options.allowTopNavigation);
    }
    if (!isMainFrame())
        m_loadingUrl = url;
    return true;
}

bool VynWebKitFrame::parentTrusted() const
{
    const QWebFrame* parent = m_frame.parentFrame();
    if (!parent)
        return true;
    const VynWebKitFrame* hooked = of(parent);
    return hooked && hooked->isTrusted();
}

bool VynWebKitFrame::willTrust(const QUrl& url) const
{
    return takesItsOrigin(url) ? !m_askedForByUntrusted
                               : m_engine.trustedOrigins().trustsOriginOf(url);
}

void VynWebKitFrame::documentStarted()
{
    endDocument();
    // Every document, whether or not it gets `Vyn`, reports its uncaught errors in full and sees
    // the application's colour scheme.
    m_frame.evaluateJavaScript(VynWebKitScripts::uncaughtErrors());
    m_frame.evaluateJavaScript(QStringLiteral("(%1)(%2)").arg(
        VynWebScripts::colorScheme(),
        m_engine.darkColorScheme() ? QStringLiteral("true") : QStringLiteral("false")));
    // A document that a javascript: URL wrote in place of the last keeps its URL.
    if (!m_loadingUrl.isEmpty()) {
        m_childDocumentUrl = m_loadingUrl;
        m_loadingUrl.clear();
    }
    // A document of an origin of its own ends what a document that is not trusted asked for.
    if (!takesItsOrigin(url()))
        m_askedForByUntrusted = false;
    const std::optional<Distrust> distrust = distrustOfDocument();
    // Off only once a trusted document is there: until then the document the frame shows may write
    // another in its place (a javascript: URL), which would not be sandboxed. The first trusted
    // document after one that is not trusted is sandboxed too, as the engine made it.
    if (!isMainFrame() && parentTrusted())
        m_sandbox.apply(distrust.has_value(), m_options.allowTopNavigation);
    if (distrust) {
        withdraw();
        reportWithheld(*distrust);
    } else {
        giveScope();
    }
}

std::optional<VynWebKitFrame::Distrust> VynWebKitFrame::distrustOfDocument() const
{
    // The origin of the frame's current document, as the engine settled it: after redirects, the
    // parent's for about:blank and srcdoc, opaque for data: and sandboxed documents.
    const QWebSecurityOrigin origin = m_frame.securityOrigin();
    if (!m_engine.trustedOrigins().trusts(origin.scheme(), origin.host(), origin.port()))
        return Distrust::Origin;
    if (!parentTrusted())
        return Distrust::InsideUntrusted;
    if (m_askedForByUntrusted)
        return Distrust::AskedForByUntrusted;
    return std::nullopt;
}

void VynWebKitFrame::giveScope()
{
    m_scope = new VynDocumentScope(*this, m_engine.scriptContext());
    m_frame.addToJavaScriptWindowObject(QStringLiteral("Vyn"), m_scope->root(),
                                        QWebFrame::QtOwnership);
    m_frame.evaluateJavaScript(VynWebKitScripts::byteViews());
    const QStringList scripts = VynDocumentScripts::forDocument(isMainFrame(), m_options.polyfills);
    for (const QString& script : scripts)
        m_frame.evaluateJavaScript(script);
}

void VynWebKitFrame::withdraw()
{
    m_frame.evaluateJavaScript(VynWebKitScripts::withdrawal());
}

void VynWebKitFrame::reportWithheld(Distrust distrust) const
{
    if (distrust == Distrust::Origin) {
        // A frame that has not loaded a document yet, and a blank one, have nothing to tell.
        const QUrl document = m_frame.baseUrl();
        if (document.isEmpty() || document == QUrl(QStringLiteral("about:blank")))
            return;
        const QWebSecurityOrigin origin = m_frame.securityOrigin();
        qDebug("No Vyn in %s: %s", VynUrlRules::forLog(document).toLocal8Bit().constData(),
               VynTrustedOrigins::refusal(origin.scheme(), origin.host(), origin.port())
                   .toLocal8Bit()
                   .constData());
        return;
    }
    if (url().isEmpty())
        return;
    qDebug("No Vyn in %s: %s", VynUrlRules::forLog(url()).toLocal8Bit().constData(),
           distrust == Distrust::InsideUntrusted
               ? "the document that holds its frame is not trusted"
               : "a document that is not trusted sent its frame there");
}
