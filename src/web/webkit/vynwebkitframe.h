#pragma once

#include "vynframe.h"

#include <QObject>
#include <QPointer>

class QWebFrame;
class QWebSecurityOrigin;
class VynDocumentScope;
class VynWebKitEngine;
class VynWebKitPage;

// One frame of a QtWebKit page behind the engine seam, a child of the frame it stands for. Each
// time the frame's window object is cleared for a new document, before that document's scripts
// run, the previous document's scope ends, and a document of a trusted origin gets a scope of its
// own: `Vyn` and the runtime's document scripts.
class VynWebKitFrame : public QObject, public VynFrame
{
    Q_OBJECT

public:
    VynWebKitFrame(QWebFrame& frame, VynWebKitPage& page, const VynWebKitEngine& engine,
                   bool polyfills);
    ~VynWebKitFrame() override;

    // The backend's frame of `frame`; null for a frame the backend has not hooked.
    static VynWebKitFrame* of(const QWebFrame* frame);

    VynPage& page() const override;
    bool isMainFrame() const override;
    QUrl url() const override;
    QUrl baseUrl() const override;
    QString name() const override;
    bool isTrusted() const override;
    QVariant evaluate(const QString& script) override;
    QSize contentsSize() const override;
    QImage render() override;

    // The current document's script objects go: no function it connected is called any more.
    void endDocument();
    // The document sees the colour scheme in prefers-color-scheme (color-scheme.js).
    void colorSchemeChanged(bool dark);

private:
    void documentStarted();
    void giveScope();
    // The document may have inherited `Vyn` and the runtime's scripts: the engine keeps the window
    // object of a frame's first, empty document (which got them from its trusted parent) for the
    // next document whenever the first may access the second.
    void withdraw();
    // One line on the debug channel: which document got no `Vyn`, and its origin.
    void reportWithheld(const QWebSecurityOrigin& origin) const;

    QWebFrame& m_frame;
    VynWebKitPage& m_page;
    const VynWebKitEngine& m_engine;
    const bool m_polyfills;
    QPointer<VynDocumentScope> m_scope;
};
