#pragma once

#include "vynframe.h"
#include "vynframesandbox.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QWebFrame;
class VynDocumentScope;
class VynWebKitEngine;
class VynWebKitPage;

// One frame of a QtWebKit page behind the engine seam, a child of the frame it stands for. Each
// time the frame's window object is cleared for a new document, before that document's scripts
// run, the previous document's scope ends, and a trusted document gets a scope of its own: `Vyn`
// and the runtime's document scripts. A document is trusted when its origin is, the document that
// holds its frame is trusted (or it is in the main frame), and no document that is not trusted
// asked for it: a frame that shows such a document and is sent to about:blank or about:srcdoc,
// which take the origin of the frame's parent, gets documents that are not trusted until it shows a
// document of an origin of its own again. While a frame of a trusted document shows or loads a
// document that is not trusted, it is sandboxed (VynFrameSandbox).
class VynWebKitFrame : public QObject, public VynFrame
{
    Q_OBJECT

public:
    // What a window's option record asks of each of its frames.
    struct Options
    {
        bool polyfills = false;           // the polyfill bundle in documents that get `Vyn`
        bool allowTopNavigation = false;  // sandboxed documents may navigate the main frame
    };

    VynWebKitFrame(QWebFrame& frame, VynWebKitPage& page, const VynWebKitEngine& engine,
                   const Options& options);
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
    void prepareScript(const QString& script) override;
    QSize contentsSize() const override;
    QImage render() override;

    // The current document's script objects go: no function it connected is called any more.
    void endDocument();
    // The document sees the colour scheme in prefers-color-scheme (color-scheme.js).
    void colorSchemeChanged(bool dark);
    // The frame is asked to load `url` (a navigation, a redirect, its first load): sandboxes it when
    // the document to come will not be trusted. False when the frame cannot hold such a document
    // and must not load it.
    bool acceptsNavigation(const QUrl& url);

private:
    // Why a document gets no `Vyn`.
    enum class Distrust { Origin, AskedForByUntrusted, InsideUntrusted };

    void documentStarted();
    // Why the current document is not trusted; nothing when it is.
    std::optional<Distrust> distrustOfDocument() const;
    // Whether the document that holds this frame is trusted; true for the main frame.
    bool parentTrusted() const;
    // Whether the document that `url` gives this frame will be trusted.
    bool willTrust(const QUrl& url) const;
    void giveScope();
    // The document may have inherited `Vyn` and the runtime's scripts: the engine keeps the window
    // object of a frame's first, empty document (which got them from its trusted parent) for the
    // next document whenever the first may access the second.
    void withdraw();
    // One line on the debug channel: which document got no `Vyn`, and why.
    void reportWithheld(Distrust distrust) const;

    QWebFrame& m_frame;
    VynWebKitPage& m_page;
    const VynWebKitEngine& m_engine;
    const Options m_options;
    QPointer<VynDocumentScope> m_scope;
    // The engine keeps the URL of a child frame's document only as the URL the frame was asked
    // to load, and only while it loads it; the runtime keeps it from the frame's navigations: the
    // URL of the last one (after redirects) until its document comes, and then that document's.
    QUrl m_loadingUrl;
    QUrl m_childDocumentUrl;
    VynFrameSandbox m_sandbox;
    // A document that is not trusted sent the frame to a document that takes its origin from the
    // parent (about:blank, about:srcdoc).
    bool m_askedForByUntrusted = false;
};
