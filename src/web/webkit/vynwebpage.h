#pragma once

#include <QVariantMap>
#include <QWebPage>

// The page of every window: applies the option record's engine settings, keeps local storage in the
// user data directory, refuses back/forward navigation unless allowed, tells each frame what it is
// asked to load (VynWebKitFrame::acceptsNavigation, which sandboxes a frame whose document will
// not be trusted), writes console messages to the debug channel, keeps why the main frame's last
// load failed, lets script close its window, and hands links that ask for a new window to the
// system's URL handler (VynNewWindowPage).
class VynWebPage : public QWebPage
{
    Q_OBJECT

public:
    VynWebPage(const QVariantMap& options, QObject* parent);
    ~VynWebPage() override;

    // The navigation rule, without a page: only back/forward can be refused.
    static bool navigationAllowed(bool allowNavigation, NavigationType type);

    // Why the main frame's current or last load failed, as the engine words it; empty while it
    // loads, once it loaded, and when it was cancelled. Loads of frames inside the page and of a
    // document's parts (scripts, images) do not count.
    const QString& mainFrameFailure() const { return m_mainFrameFailure; }

    // While the view hands a drop to the page, no navigation is allowed.
    void setHandlingDrop(bool handling) { m_handlingDrop = handling; }

    // The engine asks for an error page of its own for each failed frame load; none is given.
    bool supportsExtension(Extension extension) const override;
    bool extension(Extension extension, const ExtensionOption* option,
                   ExtensionReturn* output) override;

public slots:
    // Replaces the engine's slot of that name: long-running scripts are never interrupted.
    bool shouldInterruptJavaScript();

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                 NavigationType type) override;
    QWebPage* createWindow(WebWindowType type) override;
    // alert(), confirm() and prompt() titled with the window's title (VynPageDialogs).
    void javaScriptAlert(QWebFrame* frame, const QString& message) override;
    bool javaScriptConfirm(QWebFrame* frame, const QString& message) override;
    bool javaScriptPrompt(QWebFrame* frame, const QString& message, const QString& defaultValue,
                          QString* result) override;

private:
    // Console messages and uncaught errors on the debug channel: a console message as three lines
    // (message, line, source); an uncaught error as "source:line:column: message" and its stack,
    // as the document's uncaught-errors.js told it just before the engine's own report.
    void printConsoleMessage(MessageSource source, MessageLevel level, const QString& message,
                             int lineNumber, const QString& sourceID);

    const bool m_allowNavigation;
    // The last uncaught error that a document described: the error event's message and the text.
    QString m_uncaughtMessage;
    QString m_uncaughtText;
    bool m_handlingDrop = false;
    QString m_mainFrameFailure;
};
