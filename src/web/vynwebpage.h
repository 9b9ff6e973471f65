#pragma once

#include <QVariantMap>
#include <QWebPage>

// The page of every window: applies the option record's engine settings, keeps local storage in the
// user data directory, refuses back/forward navigation unless allowed, and writes console messages
// to the debug channel.
class VynWebPage : public QWebPage
{
    Q_OBJECT

public:
    VynWebPage(const QVariantMap& options, QObject* parent);
    ~VynWebPage() override;

    // The navigation rule, without a page: only back/forward can be refused.
    static bool navigationAllowed(bool allowNavigation, NavigationType type);

public slots:
    // Replaces the engine's slot of that name: long-running scripts are never interrupted.
    bool shouldInterruptJavaScript();

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                 NavigationType type) override;
    void javaScriptConsoleMessage(const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    const bool m_allowNavigation;
};
