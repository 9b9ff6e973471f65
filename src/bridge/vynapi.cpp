#include "vynapi.h"

#include "vynapicrypto.h"
#include "vynapiio.h"
#include "vynapinet.h"
#include "vynapisystem.h"
#include "vynapiui.h"
#include "vynapiutility.h"
#include "vynlifetime.h"
#include "vyntrustedorigins.h"
#include "vynwindowmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebFrame>
#include <QWebSecurityOrigin>
#include <QWebView>

VynApi::VynApi(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
    VynLifetime::instance().manage(this);
    // Creates the shared services on first use, in this order.
    VynApiCrypto::instance();
    VynApiIO::instance(m_windows);
    VynApiNet::instance();
    VynApiSystem::instance();
    VynApiUI::instance(m_windows);
    VynApiUtility::instance(m_windows);
}

VynApi::~VynApi() = default;

QObject* VynApi::app() const
{
    reached();
    return QCoreApplication::instance();
}

QObject* VynApi::crypto() const
{
    reached();
    return VynApiCrypto::instance();
}

QObject* VynApi::io() const
{
    reached();
    return VynApiIO::instance(m_windows);
}

QObject* VynApi::net() const
{
    reached();
    return VynApiNet::instance();
}

QObject* VynApi::sys() const
{
    reached();
    return VynApiSystem::instance();
}

QObject* VynApi::ui() const
{
    reached();
    return VynApiUI::instance(m_windows);
}

QObject* VynApi::util() const
{
    reached();
    return VynApiUtility::instance(m_windows);
}

QObject* VynApi::window() const
{
    reached();
    return m_windows.windowOf(page());
}

QWebPage* VynApi::page() const
{
    // Always set: the web view installs its page right after creating this object.
    const auto* view = qobject_cast<const QWebView*>(parent());
    return view ? view->page() : nullptr;
}

void VynApi::reached() const
{
    m_windows.setCallingPage(page());
}

void VynApi::addToWebFrame(QObject* sender)
{
    QWebFrame* frame = qobject_cast<QWebFrame*>(sender);
    if (!frame)
        return;
    // The origin of the frame's current document, as the engine settled it: after redirects, the
    // parent's for about:blank and srcdoc, opaque for data: and sandboxed documents.
    const QWebSecurityOrigin origin = frame->securityOrigin();
    if (m_windows.trustedOrigins().trusts(origin.scheme(), origin.host(), origin.port())) {
        frame->addToJavaScriptWindowObject(QStringLiteral("Vyn"), this, QWebFrame::QtOwnership);
        installPageScripts(frame);
        return;
    }
    withdraw(frame);
    reportWithheld(frame, origin);
}

QString VynApi::runtimeScript(const QString& fileName)
{
    Q_INIT_RESOURCE(vynbridgescripts);
    QFile file(QStringLiteral(":/vyn-runtime/") + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void VynApi::installPageScripts(QWebFrame* frame)
{
    static const QString notification = runtimeScript(QStringLiteral("notification.js"));
    static const QString windowClose = runtimeScript(QStringLiteral("window-close.js"));
    static const QString byteViews = runtimeScript(QStringLiteral("byte-views.js"));
    frame->evaluateJavaScript(notification);
    frame->evaluateJavaScript(byteViews);
    // A child frame's window.close() closes nothing, as in browsers.
    if (!frame->parentFrame())
        frame->evaluateJavaScript(windowClose);
}

void VynApi::withdraw(QWebFrame* frame)
{
    // The document may have inherited `Vyn` and those scripts: the engine keeps the window object
    // of a frame's first, empty document (which got them from its trusted parent) for the next
    // document whenever the first may access the second, as a page of local files may access every
    // origin.
    static const QString withdrawal = runtimeScript(QStringLiteral("withdraw.js"));
    frame->evaluateJavaScript(withdrawal);
}

void VynApi::reportWithheld(const QWebFrame* frame, const QWebSecurityOrigin& origin)
{
    // A frame that has not loaded a document yet, and a blank one, have nothing to tell.
    const QUrl document = frame->baseUrl();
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

void VynApi::debug(const QVariant& data)
{
    VynApiUtility::instance(m_windows)->debug(data);
}

void VynApi::destroy(QObject* obj)
{
    // Script further down the stack, in this page or another, may still use the object: it goes
    // (a window disappears at once) but is deleted under the lifetime rule.
    VynLifetime::instance().deleteLater(obj);
}

QString VynApi::exec(const QString& command, const QStringList& args)
{
    return VynApiSystem::instance()->exec(command, args);
}

void VynApi::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

void VynApi::log(const QString& message)
{
    VynApiUtility::instance(m_windows)->log(message);
}

void VynApi::restart()
{
    m_windows.restart();
}

QString VynApi::version() const
{
    return QStringLiteral("1.2.0");
}
