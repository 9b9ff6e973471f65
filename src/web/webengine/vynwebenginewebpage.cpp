#include "vynwebenginewebpage.h"

#include "vynpagedialogs.h"
#include "vynwebenginechannel.h"
#include "vynwebenginenewwindowpage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

const QString VynWebEngineWebPage::callMark = QStringLiteral("\u0001vyn-call");

VynWebEngineWebPage::VynWebEngineWebPage(const QVariantMap& options, QWebEngineProfile* profile,
                                         VynWebEngineChannel& channel, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_channel(channel)
    , m_allowNavigation(options.value(QStringLiteral("allowNavigation")).toBool())
{
    QWebEngineSettings* engineSettings = settings();
    engineSettings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    // A failed load leaves the page as it was, with no error page of the engine's own.
    engineSettings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::loadingChanged, this, &VynWebEngineWebPage::loadingChangedTo);
}

VynWebEngineWebPage::~VynWebEngineWebPage() = default;

// The engine tells of a load's end twice, in an order of its own: what the load's end tells comes
// from here, once the failure is known.
void VynWebEngineWebPage::loadingChangedTo(const QWebEngineLoadingInfo& loading)
{
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_mainFrameFailure.clear();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_mainFrameFailure.clear();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_mainFrameFailure = loading.errorString().isEmpty()
            ? QStringLiteral("error %1").arg(loading.errorCode())
            : loading.errorString();
        break;
    }
    emit loadEnded(loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
}

bool VynWebEngineWebPage::navigationAllowed(bool allowNavigation, NavigationType type)
{
    return allowNavigation || type != NavigationTypeBackForward;
}

// The page's script waits in prompt() until this returns; a call that waits for something (another
// page's script, a dialog) waits in an event loop of its own.
bool VynWebEngineWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                           const QString& defaultValue, QString* result)
{
    if (msg == callMark && m_adapter) {
        *result = QString::fromUtf8(m_channel.answer(defaultValue.toUtf8(), securityOrigin, m_adapter));
        return true;
    }
    const std::optional<QString> entered = VynPageDialogs::prompt(QWebEngineView::forPage(this), msg, defaultValue);
    if (entered)
        *result = *entered;
    return entered.has_value();
}

void VynWebEngineWebPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    VynPageDialogs::alert(QWebEngineView::forPage(this), msg);
}

bool VynWebEngineWebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    return VynPageDialogs::confirm(QWebEngineView::forPage(this), msg);
}

// The engine reports an error that nothing caught at the error level, as it does a page's own
// console.error, with "Uncaught " before the error's own text.
void VynWebEngineWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                                   const QString& message, int lineNumber,
                                                   const QString& sourceID)
{
    const QString uncaught = QStringLiteral("Uncaught ");
    if (level == ErrorMessageLevel && message.startsWith(uncaught)) {
        const QString error = message.mid(uncaught.size());
        qDebug("%s:%d: %s", sourceID.toLocal8Bit().constData(), lineNumber,
               error.toLocal8Bit().constData());
        emit uncaughtError(error, sourceID, lineNumber);
        return;
    }
    qDebug("Message: %s\nLine: %d\nSource ID: %s", message.toLocal8Bit().constData(), lineNumber,
           sourceID.toLocal8Bit().constData());
}

bool VynWebEngineWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                                  bool isMainFrame)
{
    if (!navigationAllowed(m_allowNavigation, type))
        return false;
    // A file dropped on the view that the page did not take would replace the application's
    // document.
    if (isMainFrame && m_droppedFiles.contains(url)) {
        qDebug("Not loading %s: it was dropped on the window", url.toDisplayString().toLocal8Bit().constData());
        return false;
    }
    return true;
}

QWebEnginePage* VynWebEngineWebPage::createWindow(WebWindowType)
{
    return new VynWebEngineNewWindowPage(profile(), this);
}
