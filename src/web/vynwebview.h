#pragma once

#include "vynscriptconnections.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWebView>

class QWebFrame;
class VynApi;
class VynWindowManager;

// The content of every window. It owns the window's root script object and offers it, as `Vyn`, to
// every frame of its page: the main frame, frames created later, and each frame again whenever its
// window object is cleared for a new document; the root object takes only documents of trusted
// origins. With "polyfills" set, the polyfill bundle follows `Vyn` into each frame that got it.
// Relative URLs that script gives `load` are resolved against the calling page. The connections
// that a document's script makes to native signals end with the document. A page whose view is
// being destroyed runs no more script.
class VynWebView : public QWebView
{
    Q_OBJECT

public:
    VynWebView(const QVariantMap& options, VynWindowManager& windows, QWidget* parent);
    ~VynWebView() override;

public slots:
    QObject* load(const QString& url);
    QVariant eval(const QString& script);
    void frameCreated(QWebFrame* frame);

private:
    // Each time a frame's window object is cleared for a new document, before its scripts run.
    void prepareFrame(QWebFrame* frame);
    void addPolyfills(QWebFrame* frame);
    // The root object; a new one when script destroyed the last.
    VynApi* rootObject();

    VynWindowManager& m_windows;
    QPointer<VynApi> m_api;
    bool m_polyfills;
    VynScriptConnections m_connections;
};
