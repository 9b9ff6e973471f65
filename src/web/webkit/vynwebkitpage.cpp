/*
 * Adapts a VynWebView and its QWebPage to the engine-neutral page interface. Commands go down to
 * the view, the page or the main frame, while the on... methods connect a caller's handler to a Qt
 * signal and return the connection. Frames are looked up through VynWebKitFrame on each call
 * rather than stored here.
 */
#include "vynwebkitpage.h"

#include "vynwebkitframe.h"
#include "vynwebpage.h"
#include "vynwebview.h"

#include <QPrinter>
#include <QWebFrame>
#include <QWebInspector>
#include <QWebSettings>

VynWebKitPage::VynWebKitPage(VynWebView& view)
    : QObject(&view)
    , m_view(view)
{
}

VynWebKitPage::~VynWebKitPage() = default;

QWidget* VynWebKitPage::view()
{
    return &m_view;
}

void VynWebKitPage::load(const QUrl& url)
{
    m_view.load(url);
}

void VynWebKitPage::reload()
{
    m_view.page()->triggerAction(QWebPage::ReloadAndBypassCache);
}

QUrl VynWebKitPage::url() const
{
    return m_view.page()->mainFrame()->url();
}

QString VynWebKitPage::loadFailure() const
{
    return m_view.webPage().mainFrameFailure();
}

// The main frame must be hooked before this is called, since of() returns null otherwise and its
// result is dereferenced.
VynFrame& VynWebKitPage::mainFrame() const
{
    // The view hooks the main frame as it makes its page.
    return *VynWebKitFrame::of(m_view.page()->mainFrame());
}

VynFrame* VynWebKitPage::childFrame(const QString& name) const
{
    // Direct children only: a frame nested deeper is not found. With duplicate names the first in
    // the list wins, and a match that is not hooked gives null.
    const QList<QWebFrame*> children = m_view.page()->mainFrame()->childFrames();
    for (const QWebFrame* child : children) {
        if (child->frameName() == name)
            return VynWebKitFrame::of(child);
    }
    return nullptr;
}

void VynWebKitPage::copySelection()
{
    m_view.page()->triggerAction(QWebPage::Copy);
}

QWidget* VynWebKitPage::createInspector(QWidget* parent)
{
    auto* inspector = new QWebInspector(parent);
    // A child widget would be embedded in its parent; the window flag makes the inspector a
    // top-level window that is still deleted with the parent.
    inspector->setWindowFlags(Qt::Window);
    inspector->setPage(m_view.page());
    return inspector;
}

void VynWebKitPage::fitToView()
{
    m_view.page()->setViewportSize(m_view.size());
}

bool VynWebKitPage::print(QPrinter& printer, bool backgrounds)
{
    QWebSettings* settings = m_view.page()->settings();
    // The settings belong to the page, so the attribute is changed for this one print and then
    // reset to the global default.
    settings->setAttribute(QWebSettings::PrintElementBackgrounds, backgrounds);
    m_view.page()->mainFrame()->print(&printer);
    settings->resetAttribute(QWebSettings::PrintElementBackgrounds);
    // Judged after printing, from the printer's own state: an aborted job counts as a failure,
    // just as an error does.
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// Destroying the context breaks the connection, so the handler is not called after that; the same
// holds for the other on... methods.
QMetaObject::Connection VynWebKitPage::onTitleChanged(const QObject* context,
                                                      const TitleHandler& handler)
{
    return connect(&m_view, &QWebView::titleChanged, context, handler);
}

QMetaObject::Connection VynWebKitPage::onCloseRequested(const QObject* context,
                                                        const std::function<void()>& handler)
{
    return connect(m_view.page(), &QWebPage::windowCloseRequested, context, handler);
}

QMetaObject::Connection VynWebKitPage::onPrintRequested(const QObject* context,
                                                        const std::function<void()>& handler)
{
    return connect(m_view.page(), &QWebPage::printRequested, context, handler);
}

QMetaObject::Connection VynWebKitPage::onFilesDropped(const QObject* context,
                                                      const DropHandler& handler)
{
    return connect(&m_view, &VynWebView::filesDropped, context, handler);
}

QMetaObject::Connection VynWebKitPage::onScriptError(const QObject* context,
                                                     const ScriptErrorHandler& handler)
{
    // The engine reports what nothing caught as an error of the script itself, and a page's own
    // console.error as one of the console.
    return connect(m_view.page(), &QWebPage::consoleMessageReceived, context,
                   [handler](QWebPage::MessageSource source, QWebPage::MessageLevel level,
                             const QString& message, int line, const QString& sourceId) {
                       // Script warnings fail the level test. The handler takes the source before
                       // the line, the reverse of the signal's order.
                       if (source == QWebPage::JSMessageSource
                           && level == QWebPage::ErrorMessageLevel)
                           handler(message, sourceId, line);
                   });
}

QMetaObject::Connection VynWebKitPage::onLoadFinished(const QObject* context,
                                                      const std::function<void(bool ok)>& handler)
{
    return connect(m_view.page(), &QWebPage::loadFinished, context, handler);
}
