#include "vynwebview.h"

#include "vynapi.h"
#include "vynstandardpaths.h"
#include "vynwebpage.h"

#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

VynWebView::VynWebView(const QVariantMap& options, VynWindowManager& windows, QWidget* parent)
    : QWebView(parent)
    , m_api(new VynApi(windows, this))
{
    // The engine takes a new page's local storage location from the global settings when the page
    // is created; the page's own setting alone would leave storage in memory only.
    QWebSettings::globalSettings()->setLocalStoragePath(VynStandardPaths::userDataPath());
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

VynWebView::~VynWebView() = default;

QObject* VynWebView::load(const QString& url)
{
    QWebView::load(QUrl(url));
    return this;
}

QVariant VynWebView::eval(const QString& script)
{
    return page()->mainFrame()->evaluateJavaScript(script);
}

void VynWebView::frameCreated(QWebFrame* frame)
{
    if (!frame)
        return;
    VynApi* api = m_api;
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, api,
            [api, frame] { api->addToWebFrame(frame); });
    m_api->addToWebFrame(frame);
}
