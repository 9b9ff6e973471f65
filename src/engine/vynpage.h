#pragma once

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QPrinter;
class QWidget;
class VynFrame;

// The web page of one window, as the runtime sees it whatever the engine: the view widget that the
// window shows, loading, the frames and what the page asks of its window. The engine backend makes
// it (VynEngine::createPage); it lives as long as its view, which the window owns through the
// widget tree.
class VynPage
{
public:
    virtual ~VynPage() = default;

    // The widget that shows the page; the window makes it its central widget.
    virtual QWidget* view() = 0;

    virtual void load(const QUrl& url) = 0;
    // Loads the page again, bypassing the cache.
    virtual void reload() = 0;
    // The main frame's document URL.
    virtual QUrl url() const = 0;
    // Why the main frame's current or last load failed, in the engine's words; empty while it
    // loads, once it has loaded and when it was cancelled.
    virtual QString loadFailure() const = 0;

    virtual VynFrame& mainFrame() const = 0;
    // The direct child of the main frame with that name (letter case counts), or null.
    virtual VynFrame* childFrame(const QString& name) const = 0;

    // Copies the page's selection to the clipboard.
    virtual void copySelection() = 0;
    // A widget that inspects this page: a top-level window, child of `parent`.
    virtual QWidget* createInspector(QWidget* parent) = 0;
    // A hidden view hears of no resize: the window calls this once it has laid itself out, so that
    // the page starts with the size it will have when shown.
    virtual void fitToView() = 0;

    // Lays the main frame's document out on the pages of `printer` and prints it, with the
    // elements' background colours and images when `backgrounds`; false when nothing was printed.
    virtual bool print(QPrinter& printer, bool backgrounds) = 0;

    // What the page tells its window, as long as `context` lives.
    using TitleHandler = std::function<void(const QString& title)>;
    virtual QMetaObject::Connection onTitleChanged(const QObject* context,
                                                   const TitleHandler& handler) = 0;
    // The page's script asked to close its window (window.close()).
    virtual QMetaObject::Connection onCloseRequested(const QObject* context,
                                                     const std::function<void()>& handler) = 0;
    // The page's script asked for the page to be printed (window.print()).
    virtual QMetaObject::Connection onPrintRequested(const QObject* context,
                                                     const std::function<void()>& handler) = 0;
    // Items were dropped on the view, at `position` in its coordinates: the URLs of the dropped
    // files (a drop without any is not reported). The page has seen the drop first, unless the
    // option record's "allowPageDrop" was false; a drop never loads a dropped item into the page.
    using DropHandler = std::function<void(const QList<QUrl>& files, const QPoint& position)>;
    virtual QMetaObject::Connection onFilesDropped(const QObject* context,
                                                   const DropHandler& handler) = 0;
    // The main frame's load ended; false when it failed or was cancelled.
    virtual QMetaObject::Connection onLoadFinished(const QObject* context,
                                                   const std::function<void(bool ok)>& handler) = 0;
    // A script of the page threw an error that nothing caught, or the engine refused a script:
    // the engine's message, the script's address and the line.
    using ScriptErrorHandler =
        std::function<void(const QString& message, const QString& source, int line)>;
    virtual QMetaObject::Connection onScriptError(const QObject* context,
                                                  const ScriptErrorHandler& handler) = 0;
};
