#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>
#include <QVariant>

class VynPage;

// A frame of a page and the document it shows now, as the runtime sees it whatever the engine: the
// main frame or a frame inside it. The engine backend owns it; it lives as long as the frame.
class VynFrame
{
public:
    virtual ~VynFrame() = default;

    virtual VynPage& page() const = 0;
    virtual bool isMainFrame() const = 0;
    // The document's own URL, and the URL its relative URLs resolve against (a <base href> counts).
    virtual QUrl url() const = 0;
    virtual QUrl baseUrl() const = 0;
    // The name the frame's element gives it ("" for the main frame).
    virtual QString name() const = 0;
    // Whether the document has `Vyn`: its origin is trusted and nothing untrusted asked for it.
    virtual bool isTrusted() const = 0;

    // Runs `script` in the document's global scope and gives its value, converted as the engine's
    // bridge converts results; an invalid value when the script threw.
    virtual QVariant evaluate(const QString& script) = 0;
    // Runs `script` in the document before the document's script goes on, for its effects: at once,
    // or, where the engine cannot evaluate in a document while that document waits in a call to
    // the runtime, as that call returns, before its caller gets the result.
    virtual void prepareScript(const QString& script) = 0;
    // The size of the document's whole scrollable contents, and those contents painted into an
    // image of that size (pixels the document leaves unpainted are transparent).
    virtual QSize contentsSize() const = 0;
    virtual QImage render() = 0;
};
