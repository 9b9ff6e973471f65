/*
 * Applies a window's options to a QtWebKit page and answers the engine's callbacks: navigation
 * requests pass the page's own rule and then the frame's hook, dialogs go to VynPageDialogs,
 * console output goes to the debug channel. Two pieces of state span several callbacks. The main
 * frame's failure text is cleared when a load starts and set when the engine asks for an error
 * page. The text of an uncaught error waits between the document's own console message and the
 * engine's report that follows it.
 */
#include "vynwebpage.h"

#include "vynnewwindowpage.h"
#include "vynpagedialogs.h"
#include "vynstandardpaths.h"
#include "vynwebkitframe.h"
#include "vynwebkitscripts.h"

#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

VynWebPage::VynWebPage(const QVariantMap& options, QObject* parent)
    : QWebPage(parent)
    , m_allowNavigation(options.value(QStringLiteral("allowNavigation")).toBool())
{
    // Local pages reach web hosts by request only (VynLocalOriginAccess), never the documents of
    // other origins: the engine's universal access for local content stays off.
    QWebSettings* engineSettings = settings();
    engineSettings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    engineSettings->setAttribute(QWebSettings::LocalStorageEnabled, true);
    engineSettings->setLocalStoragePath(VynStandardPaths::localStoragePath());
    engineSettings->setAttribute(QWebSettings::DeveloperExtrasEnabled,
                                 options.value(QStringLiteral("allowDeveloperTools")).toBool());
    // `window.close()` asks the window to close, however long the page's history is.
    engineSettings->setAttribute(QWebSettings::JavascriptCanCloseWindows, true);
    connect(this, &QWebPage::loadStarted, this, [this] { m_mainFrameFailure.clear(); });
    connect(this, &QWebPage::consoleMessageReceived, this, &VynWebPage::printConsoleMessage);
}

VynWebPage::~VynWebPage() = default;

bool VynWebPage::navigationAllowed(bool allowNavigation, NavigationType type)
{
    return allowNavigation || type != NavigationTypeBackOrForward;
}

bool VynWebPage::supportsExtension(Extension extension) const
{
    // The engine asks extension() about a failed load only if this answers true, so the failure
    // text depends on it even though no error page is ever supplied.
    return extension == ErrorPageExtension || QWebPage::supportsExtension(extension);
}

bool VynWebPage::extension(Extension extension, const ExtensionOption* option,
                           ExtensionReturn* output)
{
    if (extension != ErrorPageExtension)
        return QWebPage::extension(extension, option, output);
    const auto* failure = static_cast<const ErrorPageExtensionOption*>(option);
    // A failed subframe leaves the text alone. When the engine has no words for the failure, its
    // number stands in, such as "error 3", so that a failure does not read as the empty text that
    // means there was none.
    if (failure->frame == mainFrame())
        m_mainFrameFailure = failure->errorString.isEmpty()
            ? QStringLiteral("error %1").arg(failure->error)
            : failure->errorString;
    return false;
}

bool VynWebPage::shouldInterruptJavaScript()
{
    // QWebPage's function is not virtual: the engine finds this one by name through the
    // meta-object, so it has to stay a slot with this exact signature.
    return false;
}

bool VynWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                         NavigationType type)
{
    // Judged before the hook is asked, so a refused request never reaches acceptsNavigation(),
    // which takes a call as news of what the frame is about to load.
    if (m_handlingDrop || !navigationAllowed(m_allowNavigation, type))
        return false;
    VynWebKitFrame* hooked = VynWebKitFrame::of(frame);
    return !hooked || hooked->acceptsNavigation(request.url());
}

QWebPage* VynWebPage::createWindow(WebWindowType)
{
    return new VynNewWindowPage(this);
}

void VynWebPage::printConsoleMessage(MessageSource source, MessageLevel level,
                                     const QString& message, int lineNumber,
                                     const QString& sourceID)
{
    const QString& marker = VynWebKitScripts::uncaughtErrorMarker;
    if (source == ConsoleAPIMessageSource && message.startsWith(marker)) {
        // With M for the marker, "M" "Error: x" "M" "a.js:3:7: Error: x" splits into an empty
        // part, the event's message and the text. Joining the rest with the marker restores a text
        // that happens to contain it.
        const QStringList parts = message.split(marker);
        m_uncaughtMessage = parts.value(1);
        m_uncaughtText = parts.mid(2).join(marker);
        return;
    }
    if (source == JSMessageSource && level == ErrorMessageLevel) {
        // The stored text is used only when the engine reports the very message that the document
        // described; otherwise the line is built from the report, as in "a.js:3: Error: x",
        // without column or stack.
        const QString text =
            message == m_uncaughtMessage
                ? m_uncaughtText
                : QStringLiteral("%1:%2: %3").arg(sourceID).arg(lineNumber).arg(message);
        // A description serves one report, so a later error with the same message cannot print an
        // old stack.
        m_uncaughtMessage.clear();
        m_uncaughtText.clear();
        qDebug("%s", text.toLocal8Bit().constData());
        return;
    }
    qDebug("Message: %s\nLine: %d\nSource ID: %s", message.toLocal8Bit().constData(), lineNumber,
           sourceID.toLocal8Bit().constData());
}

void VynWebPage::javaScriptAlert(QWebFrame*, const QString& message)
{
    VynPageDialogs::alert(view(), message);
}

bool VynWebPage::javaScriptConfirm(QWebFrame*, const QString& message)
{
    return VynPageDialogs::confirm(view(), message);
}

bool VynWebPage::javaScriptPrompt(QWebFrame*, const QString& message, const QString& defaultValue,
                                  QString* result)
{
    const std::optional<QString> entered = VynPageDialogs::prompt(view(), message, defaultValue);
    // An empty answer still has a value and returns true; without a value the result stays
    // untouched and script sees a dismissed prompt.
    if (entered && result)
        *result = *entered;
    return entered.has_value();
}
