#pragma once

#include <QWebPage>

// What the engine gets when a page asks for a new window (a link with a target such as "_blank",
// `window.open`): a page that shows nothing. The address it is then asked to load goes to the
// system's URL handler when it is a web or mail address (a mail address without the fields that
// name files to send), and is refused, with a line on the debug channel that says why, when it is
// anything else. The page goes away once control is back in the
// event loop.
class VynNewWindowPage : public QWebPage
{
    Q_OBJECT

public:
    explicit VynNewWindowPage(QObject* parent);
    ~VynNewWindowPage() override;

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                 NavigationType type) override;

private:
    void handOver(const QUrl& url, NavigationType type) const;

    bool m_handedOver = false;
};
