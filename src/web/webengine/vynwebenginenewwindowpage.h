#pragma once

#include <QWebEnginePage>

// What the engine gets when a page asks for a new window (a link with a target such as "_blank",
// `window.open`): a page that shows nothing. The address it is then asked to load goes to the
// system's URL handler when it is a web or mail address, and is refused, with a line on the debug
// channel that says why, when it is anything else. The page goes once it has been asked, or once
// control is back in the event loop when it never is.
class VynWebEngineNewWindowPage : public QWebEnginePage
{
    Q_OBJECT

public:
    VynWebEngineNewWindowPage(QWebEngineProfile* profile, QObject* parent);
    ~VynWebEngineNewWindowPage() override;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool m_handedOver = false;
};
