#pragma once

#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <QWebEnginePage>

class QWebEngineLoadingInfo;

class VynWebEngineChannel;
class VynWebEnginePage;

// The Qt WebEngine page of every window: the page's prompt() hook carries the channel's calls
// (VynWebEngineChannel) and shows the page's own prompts, alert() and confirm() show the runtime's
// dialogs, back/forward navigation is refused unless allowed, a load of a file just dropped on the
// view is refused, console messages go to the debug channel, why the main frame's last load failed
// is kept, and links that ask for a new window go to the system's URL handler
// (VynWebEngineNewWindowPage).
class VynWebEngineWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    VynWebEngineWebPage(const QVariantMap& options, QWebEngineProfile* profile,
                        VynWebEngineChannel& channel, QObject* parent);
    ~VynWebEngineWebPage() override;

    // The mark of a prompt() that carries a call; channel.js uses the same.
    static const QString callMark;
    // The navigation rule: only back/forward can be refused.
    static bool navigationAllowed(bool allowNavigation, NavigationType type);

    void setAdapter(VynWebEnginePage* adapter) { m_adapter = adapter; }
    const QString& mainFrameFailure() const { return m_mainFrameFailure; }
    // The files of the last drop on the view, which the engine would load into the page.
    void setDroppedFiles(const QList<QUrl>& files) { m_droppedFiles = files; }

signals:
    // The main frame's load ended; false when it failed or was stopped (mainFrameFailure tells).
    void loadEnded(bool ok);
    // An error that nothing caught: the engine's message, the script's address and the line.
    void uncaughtError(const QString& message, const QString& source, int line);

protected:
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void loadingChangedTo(const QWebEngineLoadingInfo& loading);

    VynWebEngineChannel& m_channel;
    VynWebEnginePage* m_adapter = nullptr;
    const bool m_allowNavigation;
    QString m_mainFrameFailure;
    QList<QUrl> m_droppedFiles;
};
