#include "vynwebview.h"

#include "vynapi.h"
#include "vynlifetime.h"
#include "vynmodulescripts.h"
#include "vynpolyfills.h"
#include "vynstandardpaths.h"
#include "vynurlrules.h"
#include "vynwebpage.h"
#include "vynwindowmanager.h"

#include <QPointer>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

VynWebView::VynWebView(const QVariantMap& options, VynWindowManager& windows, QWidget* parent)
    : QWebView(parent)
    , m_windows(windows)
    , m_api(new VynApi(windows, this))
    , m_polyfills(VynPolyfills::requested(options))
{
    VynLifetime::instance().manage(this);
    // The engine takes a new page's local storage location from the global settings when the page
    // is created; the page's own setting alone would leave storage in memory only.
    QWebSettings::globalSettings()->setLocalStoragePath(VynStandardPaths::localStoragePath());
    setPage(new VynWebPage(options, this));
    if (!options.value(QStringLiteral("allowHistory")).toBool())
        page()->history()->setMaximumItemCount(1);
    if (!options.value(QStringLiteral("allowContextMenu")).toBool())
        setContextMenuPolicy(Qt::PreventContextMenu);
    connect(page(), &QWebPage::frameCreated, this, &VynWebView::frameCreated);
    frameCreated(page()->mainFrame());
    if (options.contains(QStringLiteral("url")))
        load(options.value(QStringLiteral("url")).toString());
}

VynWebView::~VynWebView()
{
    // Destroying the page would run its unload handlers, in a window half gone.
    page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    m_connections.cutTracked();
    // The frames go after this object; their signals must not reach it any more.
    const QList<QWebFrame*> frames = page()->findChildren<QWebFrame*>();
    for (QWebFrame* frame : frames)
        disconnect(frame, nullptr, this, nullptr);
}

QObject* VynWebView::load(const QString& url)
{
    QWebView::load(VynUrlRules::resolved(url, m_windows.callerBaseUrl()));
    return this;
}

QVariant VynWebView::eval(const QString& script)
{
    // The script may reach this page's own root object; the page that asked stays the caller.
    const QPointer<QWebPage> caller = m_windows.callingPage();
    const QVariant result = page()->mainFrame()->evaluateJavaScript(script);
    m_windows.setCallingPage(caller);
    return result;
}

void VynWebView::frameCreated(QWebFrame* frame)
{
    if (!frame)
        return;
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this,
            [this, frame] { prepareFrame(frame); });
    connect(frame, &QWebFrame::loadFinished, this,
            [frame] { VynModuleScripts::warnIfPresent(frame); });
    connect(frame, &QObject::destroyed, this, [this, frame] { m_connections.frameGone(frame); });
    prepareFrame(frame);
}

void VynWebView::prepareFrame(QWebFrame* frame)
{
    VynApi* api = rootObject();
    api->addToWebFrame(frame);
    addPolyfills(frame);
    m_connections.documentStarted(frame, api);
}

VynApi* VynWebView::rootObject()
{
    if (!m_api)
        m_api = new VynApi(m_windows, this);
    return m_api;
}

// Only frames that got `Vyn` get the bundle; no script of the new document has run yet, so `Vyn`
// there is ours.
void VynWebView::addPolyfills(QWebFrame* frame)
{
    if (m_polyfills
        && frame->evaluateJavaScript(QStringLiteral("typeof Vyn === \"object\"")).toBool())
        VynPolyfills::addToFrame(frame);
}
