#include "vyntestscope.h"
#include "vyntestsupport.h"
#include "vynwindowfacade.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Files dropped on a window, as the desktop drops them: the drag's events sent to the window's
// page view, with the files' URLs.
class TestVynFileDrop : public QObject
{
    Q_OBJECT

private slots:
    void droppedFilesReachTheWindow_data();
    void droppedFilesReachTheWindow();
    void dropsWithoutFilesAreNotReported();

private:
    static void drop(QWidget* view, const QList<QUrl>& urls, const QPoint& position);
};

namespace {

QUrl dataUrl(const QString& name)
{
    return QUrl::fromLocalFile(
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("data/") + name));
}

}  // namespace

void TestVynFileDrop::drop(QWidget* view, const QList<QUrl>& urls, const QPoint& position)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(position, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent move(position, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QDropEvent dropped(position, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(view, &dropped);
}

void TestVynFileDrop::droppedFilesReachTheWindow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("pageSaw");

    // A page that takes drops sees them too; one that does not is not replaced by the file, as
    // the engine would replace it; with drops to the page off, the page sees nothing.
    QTest::newRow("page-takes-the-drop")
        << QStringLiteral("drop.html") << QVariantMap() << QStringLiteral("{\"files\":2,\"x\":30,\"y\":40}");
    QTest::newRow("page-without-handler-stays")
        << QStringLiteral("tagged.html") << QVariantMap() << QString();
    QTest::newRow("page-drops-off")
        << QStringLiteral("drop.html") << QVariantMap{{QStringLiteral("allowPageDrop"), false}}
        << QStringLiteral("null");
}

void TestVynFileDrop::droppedFilesReachTheWindow()
{
    QFETCH(QString, page);
    QFETCH(QVariantMap, options);
    QFETCH(QString, pageSaw);

    const std::unique_ptr<VynWindow> window(vynTestWindow(options));
    window->resize(300, 200);
    window->show();
    const QUrl url = dataUrl(page);
    QVERIFY(vynLoad(*window->page(), url));
    VynTestScope document(*window);
    auto* facade = document.facadeOf<VynWindowFacade>(static_cast<VynNativeWindow*>(window.get()));
    QSignalSpy dropped(facade, &VynWindowFacade::filesDropped);

    // The first file is a page that the engine would load in place of the application's; a name
    // that is not UTF-8 reaches script in the lossless form of names.
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other page.html"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body style=\"height: 100%\">another page</body></html>");
    file.close();
    drop(window->page()->view(),
         {QUrl::fromLocalFile(other), QUrl(QStringLiteral("https://example.com/not-a-file")),
          QUrl(QStringLiteral("file:///tmp/notes/caf%E9.md"))},
         QPoint(30, 40));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(),
             QStringList({other, QStringLiteral("/tmp/notes/caf\ufffde9.md")}));
    QCOMPARE(dropped.at(0).at(1).toInt(), 30);
    QCOMPARE(dropped.at(0).at(2).toInt(), 40);
    QCOMPARE(vynEval(window.get(), QStringLiteral("JSON.stringify(window.dropped)")).toString(),
             pageSaw);
    // A load would have begun during the drop; the page is left the time to show it.
    QTest::qWait(200);
    QCOMPARE(window->page()->url(), url);
}

void TestVynFileDrop::dropsWithoutFilesAreNotReported()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    window->show();
    QVERIFY(vynLoad(*window->page(), dataUrl(QStringLiteral("drop.html"))));
    VynTestScope document(*window);
    auto* facade = document.facadeOf<VynWindowFacade>(static_cast<VynNativeWindow*>(window.get()));
    QSignalSpy dropped(facade, &VynWindowFacade::filesDropped);
    drop(window->page()->view(), {QUrl(QStringLiteral("https://example.com/"))}, QPoint(5, 5));
    QCOMPARE(dropped.count(), 0);
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynFileDrop>(
        argc, argv, QVariantMap{{QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("file:")}}});
}

#include "tst_vynfiledrop.moc"
