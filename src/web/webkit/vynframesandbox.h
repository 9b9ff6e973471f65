#pragma once

#include <QString>

class QWebFrame;

// The sandbox that the runtime puts on a frame's element in its parent's document while the frame
// holds a document that is not trusted: it keeps everything a page may do (scripts, its origin,
// forms, pop-ups, pointer lock) except navigating frames other than its own and those inside it,
// its window's main frame among them unless the window allows that ("allowTopNavigation"). The
// engine fixes a document's sandbox as it makes the document, from the frame's element and from
// the document that holds the element, so every document that the frame shows from then on, and
// every document inside those, is sandboxed too, whatever made it (a navigation, a javascript: URL
// that replaced it, a blob: or data: URL). A sandbox attribute that the application gave the
// element itself is left as it is. Only an <iframe> element can hold a sandbox.
class VynFrameSandbox
{
public:
    explicit VynFrameSandbox(QWebFrame& frame);

    // Whether the frame's element can hold a sandbox (an <iframe>; not a <frame> or an <object>).
    bool available() const;
    // Puts the runtime's sandbox on the frame's element, with or without leave to navigate the
    // window's main frame, or takes it away again.
    void apply(bool sandboxed, bool allowTopNavigation);

private:
    QWebFrame& m_frame;
    QString m_applied;  // the value this object set; empty while it has set none
};
