#pragma once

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
// Relative URLs that script gives `load` are resolved against the calling page.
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

    VynWindowManager& m_windows;
    VynApi* m_api;
    bool m_polyfills;
};
