// Developer mode as `vyn --dev --watch examples/demo/app` starts it: the demo from a copy of its
// folder, with developer tools in every window, the inspector and reload keys pressed as a user
// presses them, and a file of the folder edited while it runs.
#include "vynapp.h"
#include "vyndevelopertools.h"
#include "vynfolderwatcher.h"
#include "vynmenu.h"
#include "vynmenubar.h"
#include "vyntestsupport.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebInspector>
#include <QWebSettings>
#include <QtTest>

namespace {

// Both point to locals of main, set before the tests run. Only appFolder holds the running
// application; otherFolder serves pages from outside it.
QTemporaryDir* appFolder = nullptr;
QTemporaryDir* otherFolder = nullptr;

// Copies the files below `from` and keeps their relative paths: with from "/a" and to "/t",
// "/a/css/x.css" becomes "/t/css/x.css". The target's folder is made first because QFile::copy
// does not create it. Stops with false at the first failure, which includes a target that already
// exists. Hidden files and empty folders are not carried over.
bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

}  // namespace

// The main window serves all tests and has to survive each of them; other windows are created and
// deleted within a single test.
class TestVynDeveloperMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowHasTheTools();
    void inspectorKeys_data();
    void inspectorKeys();
    void reloadKeys_data();
    void reloadKeys();
    void editUnderWatchReloads();

private:
    static VynWindow* loadedWindow(const QString& url);
    static void activate(QWidget* window);
    static void mark(VynWindow* window);
    static bool marked(VynWindow* window);

    VynWindow* m_main = nullptr;
};

// Returns a window whose page has finished loading, or null after five seconds, so callers check
// the result before using it. The caller deletes the window.
VynWindow* TestVynDeveloperMode::loadedWindow(const QString& url)
{
    auto* window = qobject_cast<VynWindow*>(
        vynTestWindows().createWindow(QVariantMap{{QStringLiteral("url"), url}}));
    QSignalSpy loaded(window->view(), &QWebView::loadFinished);
    if (!loaded.wait(5000))
        return nullptr;
    return window;
}

// Key presses reach a window's shortcuts only while it is active, so this waits until it is. A
// timeout fails the test but returns only from here.
void TestVynDeveloperMode::activate(QWidget* window)
{
    window->show();
    // activateWindow() does nothing while a hidden inspector of the window still counts as the
    // focus window, as it does on the offscreen platform.
    window->windowHandle()->requestActivate();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Sets a property on the page's global object. A reload brings a new global object without it, so
// marked() turning false shows that the page was loaded again, and staying true shows that it was
// not.
void TestVynDeveloperMode::mark(VynWindow* window)
{
    window->eval(QStringLiteral("window.markedBeforeReload = true"));
}

bool TestVynDeveloperMode::marked(VynWindow* window)
{
    return window->eval(QStringLiteral("window.markedBeforeReload === true")).toBool();
}

void TestVynDeveloperMode::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(vynTestApp().mainWindow(), 5000);
    m_main = vynTestApp().mainWindow();
    // The window exists before its page has run; the demo's global App object shows that its
    // script is in place.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->eval(QStringLiteral("typeof App === 'object'")).toBool(),
                             10000);
}

void TestVynDeveloperMode::everyWindowHasTheTools()
{
    // A window created later, with a page from outside the application's folder, must get the same
    // tools as the main window.
    VynWindow* created = loadedWindow(fileUrl(otherFolder->filePath(QStringLiteral("x.html"))));
    QVERIFY(created);
    for (VynWindow* window : {m_main, created}) {
        QVERIFY(window->view()->page()->settings()->testAttribute(
            QWebSettings::DeveloperExtrasEnabled));
        QCOMPARE(window->view()->contextMenuPolicy(), Qt::DefaultContextMenu);
        auto* tools = window->findChild<VynDeveloperTools*>();
        QVERIFY(tools);
        QCOMPARE(tools->inspector()->page(), window->view()->page());
        QVERIFY(!tools->inspector()->isVisible());
    }
    delete created;
}

void TestVynDeveloperMode::inspectorKeys_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QKeySequence>("keys");

    QTest::newRow("f12-main") << true << QKeySequence(Qt::Key_F12);
    QTest::newRow("ctrl-shift-i-main") << true << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QTest::newRow("f12-created") << false << QKeySequence(Qt::Key_F12);
}

void TestVynDeveloperMode::inspectorKeys()
{
    QFETCH(bool, mainWindow);
    QFETCH(QKeySequence, keys);

    // The row for a created window opens a second page of the demo, so the main window's inspector
    // plays no part in it.
    VynWindow* window = mainWindow ? m_main : loadedWindow(fileUrl(appFolder->filePath(
                                                  QStringLiteral("companion.html"))));
    QVERIFY(window);
    QWebInspector* inspector = window->findChild<VynDeveloperTools*>()->inspector();
    activate(window);
    QTest::keySequence(window->view(), keys);
    QTRY_VERIFY(inspector->isVisible());
    // The inspector is a window of its own and still a child of the VynWindow, which is why
    // deleting that window takes it along.
    QVERIFY(inspector->isWindow());
    QCOMPARE(inspector->parentWidget(), window);
    QCOMPARE(inspector->size(), QSize(VynDeveloperTools::inspectorWidth,
                                      VynDeveloperTools::inspectorHeight));
    QCOMPARE(inspector->page(), window->view()->page());
    // It shows the engine's inspector for that page.
    QTRY_VERIFY(inspector->findChild<QWebView*>()
                && !inspector->findChild<QWebView*>()->url().isEmpty());

    // The same keys in the inspector's own window hide it.
    activate(inspector);
    // Sent to the inspector itself, since it is now the active window and has to know the keys
    // too.
    QTest::keySequence(inspector, keys);
    QTRY_VERIFY(!inspector->isVisible());
    // The main window is left alone because later tests need it. The guarded pointer is taken
    // before the delete so that it can report the inspector's end.
    if (!mainWindow) {
        const QPointer<QWebInspector> owned = inspector;
        delete window;
        QVERIFY(owned.isNull());  // it goes with its window
    }
}

void TestVynDeveloperMode::reloadKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");

    QTest::newRow("f5") << QKeySequence(Qt::Key_F5);
    QTest::newRow("ctrl-r") << QKeySequence(Qt::CTRL | Qt::Key_R);
}

void TestVynDeveloperMode::reloadKeys()
{
    QFETCH(QKeySequence, keys);

    // A menu of the page's own with the same keys: developer mode's keys win.
    auto* menu = qobject_cast<VynMenu*>(m_main->bar()->addMenu(QStringLiteral("Keys")));
    // The shortcut is given once as a number and once as text; the comparison below confirms that
    // 15 arrives as F5.
    auto* refresh = qobject_cast<QAction*>(menu->addAction(QStringLiteral("Refresh"), 15));
    auto* again = qobject_cast<QAction*>(
        menu->addAction(QStringLiteral("Again"), QStringLiteral("Ctrl+R")));
    // Makes sure that the clash really exists; without it, a count of zero at the end would prove
    // nothing.
    QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    QSignalSpy refreshed(refresh, &QAction::triggered);
    QSignalSpy againTriggered(again, &QAction::triggered);

    activate(m_main);
    mark(m_main);
    // Created just before the key press, so earlier loads are not counted.
    QSignalSpy loaded(m_main->view(), &QWebView::loadFinished);
    QTest::keySequence(m_main->view(), keys);
    QTRY_VERIFY(!loaded.isEmpty());
    QVERIFY(!marked(m_main));
    QTRY_VERIFY(m_main->eval(QStringLiteral("typeof App === 'object'")).toBool());
    // Neither entry may fire for either key, so the sum covers both rows.
    QCOMPARE(refreshed.count() + againTriggered.count(), 0);
    // Removes the clashing entries from the shared main window before the next row adds its own.
    delete menu;
}

void TestVynDeveloperMode::editUnderWatchReloads()
{
    // The main window and the companion show pages of the watched folder, the third window a page
    // of the other one. An edit in the watched folder must reload the first two and leave the
    // third alone.
    VynWindow* companion
        = loadedWindow(fileUrl(appFolder->filePath(QStringLiteral("companion.html"))));
    VynWindow* elsewhere = loadedWindow(fileUrl(otherFolder->filePath(QStringLiteral("x.html"))));
    QVERIFY(companion);
    QVERIFY(elsewhere);
    for (VynWindow* window : {m_main, companion, elsewhere})
        mark(window);

    QSignalSpy mainLoaded(m_main->view(), &QWebView::loadFinished);
    QSignalSpy companionLoaded(companion->view(), &QWebView::loadFinished);
    // Appending a CSS comment changes the file but not how the pages look. It is the copy in the
    // temporary folder, so the demo itself stays as it was.
    QFile style(appFolder->filePath(QStringLiteral("app.css")));
    QVERIFY(style.open(QIODevice::Append));
    QElapsedTimer sinceEdit;
    sinceEdit.start();
    QVERIFY(style.write("\n/* edited while running */\n") > 0);
    // Closing flushes the buffered text, so the change is on disk before the wait begins.
    style.close();

    QTRY_VERIFY(!mainLoaded.isEmpty() && !companionLoaded.isEmpty());
    // The time is only reported; no limit is checked.
    qDebug("reloaded %lld ms after the edit", static_cast<long long>(sinceEdit.elapsed()));
    QVERIFY(!marked(m_main));
    QVERIFY(!marked(companion));
    // That something does not happen cannot be waited for, so a late reload gets two settling
    // periods to show itself before the mark is checked.
    QTest::qWait(VynFolderWatcher::settleMs * 2);
    QVERIFY(marked(elsewhere));  // its page is not from the watched folder
    QTRY_VERIFY(m_main->eval(QStringLiteral("typeof App === 'object'")).toBool());
    delete companion;
    delete elsewhere;
}

// Prepares both folders before the application exists and ends with 2 if that fails. The folders
// are declared before the application, so they are removed only after it is gone.
int main(int argc, char** argv)
{
    QTemporaryDir app;
    QTemporaryDir other;
    if (!copyFolder(QStringLiteral(VYN_DEMO_APP), app.path()))
        return 2;
    QFile page(other.filePath(QStringLiteral("x.html")));
    if (!page.open(QIODevice::WriteOnly) || page.write("<p>elsewhere</p>") <= 0)
        return 2;
    // Flushes the page to disk, so the windows that open it later read all of it.
    page.close();
    appFolder = &app;
    otherFolder = &other;
    const QString entry = fileUrl(app.filePath(QStringLiteral("index.html")));
    const QVariantMap settings{
        {QStringLiteral("applicationEntryPoint"), entry},
        {QStringLiteral("developerMode"), true},
        {QStringLiteral("watchFiles"), true}};
    VynCommandLine commandLine(argc, argv);
    VynApp vyn(commandLine, settings, VynBundleKey());
    TestVynDeveloperMode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vyndevelopermode.moc"
