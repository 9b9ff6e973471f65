#pragma once

#include <QWebEngineUrlSchemeHandler>

class VynWebEngineFloorHost;

// The second channel: a synchronous request of page script to vyn-floor://call/?MESSAGE, answered
// with the host's reply as JSON, when the host has it. The request's initiator is the calling
// document's origin.
class VynWebEngineFloorScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const char* const name;
    // Before the application object exists.
    static void registerScheme();

    explicit VynWebEngineFloorScheme(VynWebEngineFloorHost* host);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    VynWebEngineFloorHost* m_host;
};
