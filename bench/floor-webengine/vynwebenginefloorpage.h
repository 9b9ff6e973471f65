#pragma once

#include <QWebEnginePage>

class VynWebEngineFloorHost;

// A page of the WebEngine floor: its prompt() hook is the first channel to the host (a prompt whose
// message is the channel's mark carries a call in its default value and gets the answer as its
// result; any other prompt is cancelled), and its console lines go to stderr.
class VynWebEngineFloorPage : public QWebEnginePage
{
    Q_OBJECT

public:
    VynWebEngineFloorPage(VynWebEngineFloorHost* host, QWebEngineProfile* profile);

protected:
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    VynWebEngineFloorHost* m_host;
};
