#pragma once

#include "vynwebkitframe.h"

#include <QList>
#include <QUrl>

#include <QVariantMap>
#include <QWebView>

class QWebFrame;
class VynWebKitEngine;
class VynWebKitPage;
class VynWebPage;

// The QtWebKit view of every window, configured from the window's option record, and its page
// (VynWebPage). Every frame of the page, the main frame and frames created later, is hooked
// (VynWebKitFrame) so that its documents of trusted origins get `Vyn`. A page whose view is going
// runs no more script. The engine seam reaches the view through its VynWebKitPage.
class VynWebView : public QWebView
{
    Q_OBJECT

public:
    VynWebView(const QVariantMap& options, const VynWebKitEngine& engine, QWidget* parent);
    ~VynWebView() override;

    VynWebKitPage& adapter() const;
    VynWebPage& webPage() const;
    // Tells every document of the page (VynEngine::setColorScheme).
    void colorSchemeChanged(bool dark);

signals:
    // Files were dropped on the view (VynPage::onFilesDropped).
    void filesDropped(const QList<QUrl>& files, const QPoint& position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Drags that carry local files are taken whether or not the page takes them; with
    // "allowPageDrop" false the page sees no drag at all.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Editable fields and selected text have the standard edit menu (VynEditMenu); elsewhere the
    // engine's own menu shows when the option record allows it.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void hookFrame(QWebFrame* frame);
    void showEditMenu(const QPoint& globalPosition, bool editable);
    void stopScripts();
    // Script of the page stops before the lifetime rule deletes the view or what holds it.
    void stopScriptsBeforeDeletion();

    const VynWebKitEngine& m_engine;
    VynWebKitPage* m_adapter;
    const VynWebKitFrame::Options m_frameOptions;
    const bool m_pageDrops;
    const bool m_pageMenu;
    // The engine tells the page of a resize only while the view is shown.
    bool m_resizedWhileHidden = false;
};
