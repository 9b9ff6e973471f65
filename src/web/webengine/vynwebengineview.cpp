/*
 * Sets up a window's web view from its options and decides what becomes of drags over it. The
 * constructor makes the page, then the adapter, links the two and loads the first address; the
 * destructor takes them down before the base class goes. Enter and move events reach the engine
 * only when page drops are allowed, and a drop that carries files is announced through
 * filesDropped.
 */
#include "vynwebengineview.h"

#include "vyndroppedfiles.h"
#include "vynpolyfills.h"
#include "vynwebengineengine.h"
#include "vynwebenginepage.h"
#include "vynwebenginewebpage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWebEngineHistory>

VynWebEngineView::VynWebEngineView(const QVariantMap& options, VynWebEngineEngine& engine,
                                   QWidget* parent)
    : QWebEngineView(parent)
    , m_page(new VynWebEngineWebPage(options, &engine.profile(), engine.channel(), this))
    , m_adapter(nullptr)
    , m_pageDrops(options.value(QStringLiteral("allowPageDrop"), true).toBool())
{
    setPage(m_page);
    m_adapter = new VynWebEnginePage(*this, engine, VynPolyfills::requested(options));
    m_page->setAdapter(m_adapter);
    setContextMenuPolicy(options.value(QStringLiteral("allowContextMenu")).toBool()
                             ? Qt::DefaultContextMenu
                             : Qt::NoContextMenu);
    // The engine keeps every page of its history; without leave to use it, it keeps none.
    if (!options.value(QStringLiteral("allowHistory")).toBool())
        connect(m_page, &QWebEnginePage::loadFinished, this, [this] { history()->clear(); });
    // Loading comes last, since the page passes script calls to the channel only once its adapter
    // is set.
    if (options.contains(QStringLiteral("url")))
        m_adapter->load(QUrl(options.value(QStringLiteral("url")).toString()));
}

// The page and its frames go before the view, while the profile is still there.
VynWebEngineView::~VynWebEngineView()
{
    // Unlinked first, so that a prompt() during the teardown finds no deleted adapter.
    m_page->setAdapter(nullptr);
    delete m_adapter;
    delete m_page;
}

VynWebEnginePage& VynWebEngineView::adapter() const
{
    return *m_adapter;
}

VynWebEngineWebPage& VynWebEngineView::webPage() const
{
    return *m_page;
}

void VynWebEngineView::dragEnterEvent(QDragEnterEvent* event)
{
    // Cleared first, so that an accepted state after the engine's handler can only come from that
    // handler.
    event->ignore();
    if (m_pageDrops)
        QWebEngineView::dragEnterEvent(event);
    VynDroppedFiles::takeUnclaimed(event);
}

void VynWebEngineView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
    if (m_pageDrops)
        QWebEngineView::dragMoveEvent(event);
    VynDroppedFiles::takeUnclaimed(event);
}

void VynWebEngineView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> files = VynDroppedFiles::of(event->mimeData());
    const QPoint position = event->position().toPoint();
    event->ignore();
    // Set before the engine sees the drop, since acceptNavigationRequest compares main-frame loads
    // with this list; a drop without files empties it.
    m_page->setDroppedFiles(files);
    if (m_pageDrops)
        QWebEngineView::dropEvent(event);
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    emit filesDropped(files, position);
}
