#include "vynwebview.h"

#include "vynlifetime.h"
#include "vynmodulescripts.h"
#include "vynpolyfills.h"
#include "vynstandardpaths.h"
#include "vynwebkitframe.h"
#include "vynwebkitpage.h"
#include "vynwebpage.h"

#include <QResizeEvent>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

VynWebView::VynWebView(const QVariantMap& options, const VynWebKitEngine& engine, QWidget* parent)
    : QWebView(parent)
    , m_engine(engine)
    , m_adapter(new VynWebKitPage(*this))
    , m_frameOptions{VynPolyfills::requested(options),
                     options.value(QStringLiteral("allowTopNavigation")).toBool()}
{
    // The engine takes a new page's local storage location from the global settings when the page
    // is created; the page's own setting alone would leave storage in memory only.
    QWebSettings::globalSettings()->setLocalStoragePath(VynStandardPaths::localStoragePath());
    setPage(new VynWebPage(options, this));
    if (!options.value(QStringLiteral("allowHistory")).toBool())
        page()->history()->setMaximumItemCount(1);
    if (!options.value(QStringLiteral("allowContextMenu")).toBool())
        setContextMenuPolicy(Qt::PreventContextMenu);
    connect(page(), &QWebPage::frameCreated, this, &VynWebView::hookFrame);
    hookFrame(page()->mainFrame());
    stopScriptsBeforeDeletion();
    if (options.contains(QStringLiteral("url")))
        load(QUrl(options.value(QStringLiteral("url")).toString()));
}

VynWebView::~VynWebView()
{
    stopScripts();
}

VynWebKitPage& VynWebView::adapter() const
{
    return *m_adapter;
}

VynWebPage& VynWebView::webPage() const
{
    return *static_cast<VynWebPage*>(page());
}

void VynWebView::hookFrame(QWebFrame* frame)
{
    if (!frame)
        return;
    new VynWebKitFrame(*frame, *m_adapter, m_engine, m_frameOptions);
    connect(frame, &QWebFrame::loadFinished, this,
            [frame] { VynModuleScripts::warnIfPresent(frame); });
}

void VynWebView::stopScripts()
{
    // Destroying the page would run its unload handlers, in a window half gone.
    page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    const QList<QWebFrame*> frames = page()->findChildren<QWebFrame*>();
    for (QWebFrame* frame : frames) {
        if (VynWebKitFrame* hooked = VynWebKitFrame::of(frame))
            hooked->endDocument();
    }
}

void VynWebView::stopScriptsBeforeDeletion()
{
    connect(&VynLifetime::instance(), &VynLifetime::aboutToDelete, this, [this](QObject* going) {
        for (const QObject* o = this; o; o = o->parent()) {
            if (o == going) {
                stopScripts();
                return;
            }
        }
    });
}

void VynWebView::resizeEvent(QResizeEvent* event)
{
    const QSize viewport = page()->viewportSize();
    QWebView::resizeEvent(event);
    if (!isVisible() && page()->viewportSize() != viewport)
        m_resizedWhileHidden = true;
}

// A view resized while hidden gets its new size as it is shown, and the engine tells the page
// nothing of it.
void VynWebView::showEvent(QShowEvent* event)
{
    QWebView::showEvent(event);
    if (m_resizedWhileHidden) {
        m_resizedWhileHidden = false;
        page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("window.dispatchEvent(new Event(\"resize\"))"));
    }
}
