#pragma once

#include <QWebEngineUrlSchemeHandler>

class VynWebEngineChannel;

// The channel's second way: a synchronous request of page script to vyn-call://call/?MESSAGE,
// answered with the channel's reply as JSON. The request's initiator is the calling document's
// origin. The call is made from the event loop, while the page's script waits for its answer, so
// a call that waits for another page comes this way.
class VynWebEngineSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const char* const name;
    // Before the application object exists.
    static void registerScheme();

    VynWebEngineSchemeHandler(VynWebEngineChannel& channel, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    VynWebEngineChannel& m_channel;
};
