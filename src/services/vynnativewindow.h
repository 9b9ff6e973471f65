#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QMenuBar;
class QObject;
class QWidget;
class VynPage;

// What script may do with one of the application's windows beyond what every widget offers. The
// window layer's windows implement it; script reaches them through their facades.
class VynNativeWindow
{
public:
    virtual ~VynNativeWindow() = default;

    virtual QWidget& widget() = 0;
    // Null once script has destroyed the web view or the menu bar.
    virtual VynPage* page() const = 0;
    virtual QMenuBar* existingMenuBar() const = 0;
    // True once a close has been accepted: the window is on its way out.
    virtual bool hasClosed() const = 0;

    virtual bool managedCloseEvent() const = 0;
    virtual void setManagedCloseEvent(bool managed) = 0;
    // A close request through the close handling: a window whose page manages closing refuses it
    // and emits `closing`.
    virtual void requestClose() = 0;
    // From now on the title is this one, whatever the page's own title says.
    virtual void setFixedTitle(const QString& title) = 0;

    // A close was refused because the page manages closing; `handler` runs while `context` lives.
    virtual QMetaObject::Connection onClosing(const QObject* context,
                                              const std::function<void()>& handler) = 0;
    // Files were dropped on the window's page, at `position` in the page's view: their paths in
    // the lossless form of file names (VynFileName).
    using DropHandler = std::function<void(const QStringList& paths, const QPoint& position)>;
    virtual QMetaObject::Connection onFilesDropped(const QObject* context,
                                                   const DropHandler& handler) = 0;
};
