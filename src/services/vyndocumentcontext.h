#pragma once

#include <QUrl>

class QAction;
class QMenu;
class QObject;
class VynFrame;
class VynNativeApp;
class VynNativeTrayIcon;
class VynNativeWindow;
class VynWindowManager;

// The document whose script a service object serves: every document that gets `Vyn` has service
// objects of its own, so each call knows the document it comes from. The bridge's document scope
// provides it.
class VynDocumentContext
{
public:
    virtual ~VynDocumentContext() = default;

    // What relative URLs from this document resolve against; empty once the document has gone.
    virtual QUrl baseUrl() const = 0;
    // The frame that shows the document; null once the document has gone.
    virtual VynFrame* frame() const = 0;
    // The window that shows the document; null once it is closing or gone.
    virtual VynNativeWindow* window() const = 0;
    virtual VynWindowManager& windows() const = 0;
    virtual VynNativeApp& app() const = 0;

    // The objects that this document's script holds for a native window or tray icon (the same
    // object each time); null for null.
    virtual QObject* scriptObjectFor(VynNativeWindow* window) = 0;
    virtual QObject* scriptObjectFor(VynNativeTrayIcon* icon) = 0;
    virtual QObject* scriptObjectFor(QMenu* menu) = 0;
    virtual QObject* scriptObjectFor(QAction* action) = 0;
    // The native object behind one of this document's objects (a menu, an action), or null.
    virtual QObject* nativeOf(const QObject* scriptObject) const = 0;
    // `made` was made for this document and goes when the document goes.
    virtual void adopt(QObject* made) = 0;
};
