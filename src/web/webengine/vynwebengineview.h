#pragma once

#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <QWebEngineView>

class VynWebEngineEngine;
class VynWebEnginePage;
class VynWebEngineWebPage;

// The Qt WebEngine view of every window, configured from the window's option record, with its
// page (VynWebEngineWebPage) in the engine's profile. The engine seam reaches it through its
// VynWebEnginePage. Drags that carry local files are taken whether or not the page takes them;
// with "allowPageDrop" false the page sees no drag at all; a drop never loads a dropped file.
class VynWebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    VynWebEngineView(const QVariantMap& options, VynWebEngineEngine& engine, QWidget* parent);
    ~VynWebEngineView() override;

    VynWebEnginePage& adapter() const;
    VynWebEngineWebPage& webPage() const;

signals:
    void filesDropped(const QList<QUrl>& files, const QPoint& position);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    VynWebEngineWebPage* m_page;
    VynWebEnginePage* m_adapter;
    const bool m_pageDrops;
};
