// Developer mode as `vyn --dev --watch examples/demo/app` starts it: the demo from a copy of its
// folder, with developer tools in every window, the inspector and reload keys pressed as a user
// presses them, and a file of the folder edited while it runs.
#include "vynactionfacade.h"
#include "vyndevelopertools.h"
#include "vynfolderwatcher.h"
#include "vynmenubarfacade.h"
#include "vynmenufacade.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both point at folders that live in main, which sets them before the tests run and outlives them.
QTemporaryDir* appFolder = nullptr;
QTemporaryDir* otherFolder = nullptr;

// Copies each file under its relative path, so js/a.js in one folder becomes js/a.js in the other,
// with the folders made on the way. It stops at the first failure and leaves what was copied so
// far. QFile::copy does not overwrite, so a target that already exists counts as a failure.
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

// initTestCase fills m_main, and the tests then run in declared order on that same window. A test
// that reloads it waits until the demo runs again, and the inspector is hidden again after use, so
// the next test finds the window as it expects.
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
    static bool demoRuns(VynWindow* window);

    VynWindow* m_main = nullptr;
};

// Gives a window that has finished loading the URL, which the caller must delete, or null when the
// load fails; the window is then already deleted.
VynWindow* TestVynDeveloperMode::loadedWindow(const QString& url)
{
    VynWindow* window = vynTestWindow();
    if (!vynLoad(*window->page(), QUrl(url))) {
        delete window;
        return nullptr;
    }
    return window;
}

void TestVynDeveloperMode::activate(QWidget* window)
{
    window->show();
    // activateWindow() does nothing while a hidden inspector of the window still counts as the
    // focus window, as it does on the offscreen platform.
    window->windowHandle()->requestActivate();
    // The window system grants activation later, from the event loop, so keys must wait until it
    // has arrived.
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Leaves a property on the page's global object. A reload replaces that object, so a missing mark
// proves that the document was loaded anew.
void TestVynDeveloperMode::mark(VynWindow* window)
{
    vynEval(window, QStringLiteral("window.markedBeforeReload = true"));
}

// The strict comparison turns an absent property into false instead of undefined.
bool TestVynDeveloperMode::marked(VynWindow* window)
{
    return vynEval(window, QStringLiteral("window.markedBeforeReload === true")).toBool();
}

// typeof does not throw for a name that is not declared yet, so this can be polled while the page
// is still loading.
bool TestVynDeveloperMode::demoRuns(VynWindow* window)
{
    return vynEval(window, QStringLiteral("typeof App === 'object'")).toBool();
}

void TestVynDeveloperMode::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(vynTestApp().mainWindow(), 5000);
    m_main = vynTestApp().mainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(demoRuns(m_main), 10000);
}

void TestVynDeveloperMode::everyWindowHasTheTools()
{
    VynWindow* created = loadedWindow(fileUrl(otherFolder->filePath(QStringLiteral("x.html"))));
    QVERIFY(created);
    for (VynWindow* window : {m_main, created}) {
        QCOMPARE(window->page()->view()->contextMenuPolicy(), Qt::DefaultContextMenu);
        auto* tools = window->findChild<VynDeveloperTools*>();
        QVERIFY(tools);
        QVERIFY(tools->inspector());
        // The inspector exists from the start but stays hidden until its keys are pressed.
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

    if (!mainWindow && vynTestApp().engineName() == QLatin1String("webengine"))
        QSKIP("Not met on Qt WebEngine yet: the created window's page does not load in time here");
    VynWindow* window = mainWindow ? m_main : loadedWindow(fileUrl(appFolder->filePath(
                                                  QStringLiteral("companion.html"))));
    QVERIFY(window);
    QWidget* inspector = window->findChild<VynDeveloperTools*>()->inspector();
    activate(window);
    QTest::keySequence(window->page()->view(), keys);
    QTRY_VERIFY(inspector->isVisible());
    // The inspector is a top-level window and still a child of the window it inspects, so it can
    // be shown apart and yet be deleted with it.
    QVERIFY(inspector->isWindow());
    QCOMPARE(inspector->parentWidget(), window);
    QCOMPARE(inspector->size(), QSize(VynDeveloperTools::inspectorWidth,
                                      VynDeveloperTools::inspectorHeight));

    // The same keys in the inspector's own window hide it.
    activate(inspector);
    QTest::keySequence(inspector, keys);
    QTRY_VERIFY(!inspector->isVisible());
    if (!mainWindow) {
        // A QPointer turns null when its object is destroyed, so it can be checked after the
        // delete, where the plain pointer would dangle.
        const QPointer<QWidget> owned = inspector;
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

    // A menu of a page's own with the same keys: developer mode's keys win. The menu goes with
    // the document that made it.
    const VynTestScope document(*m_main);
    auto* bar = document.facadeOf<VynMenuBarFacade>(m_main->existingMenuBar());
    auto* menu = qobject_cast<VynMenuFacade*>(bar->addMenu(QStringLiteral("Keys")));
    // This action's shortcut reads back as F5 and the next one takes Ctrl+R, so each row of keys
    // collides with one of the two.
    auto* refresh = qobject_cast<VynActionFacade*>(menu->addAction(QStringLiteral("Refresh"), 15));
    auto* again = qobject_cast<VynActionFacade*>(
        menu->addAction(QStringLiteral("Again"), QStringLiteral("Ctrl+R")));
    QCOMPARE(refresh->shortcut(), QStringLiteral("F5"));
    QSignalSpy refreshed(refresh, &VynActionFacade::triggered);
    QSignalSpy againTriggered(again, &VynActionFacade::triggered);

    activate(m_main);
    mark(m_main);
    // Made before the keys are sent, so that a quick reload cannot be missed.
    VynLoadSpy loaded(*m_main->page());
    QTest::keySequence(m_main->page()->view(), keys);
    QTRY_VERIFY(loaded.count() > 0);
    QVERIFY(!marked(m_main));
    QTRY_VERIFY(demoRuns(m_main));
    // Counts cannot be negative, so a sum of zero means that neither action was triggered.
    QCOMPARE(refreshed.count() + againTriggered.count(), 0);
}

void TestVynDeveloperMode::editUnderWatchReloads()
{
    // Two of the three windows, the main one and this one, show pages of the watched folder; the
    // third shows a page from outside it.
    VynWindow* companion
        = loadedWindow(fileUrl(appFolder->filePath(QStringLiteral("companion.html"))));
    VynWindow* elsewhere = loadedWindow(fileUrl(otherFolder->filePath(QStringLiteral("x.html"))));
    QVERIFY(companion);
    QVERIFY(elsewhere);
    for (VynWindow* window : {m_main, companion, elsewhere})
        mark(window);

    VynLoadSpy mainLoaded(*m_main->page());
    VynLoadSpy companionLoaded(*companion->page());
    QFile style(appFolder->filePath(QStringLiteral("app.css")));
    QVERIFY(style.open(QIODevice::Append));
    QElapsedTimer sinceEdit;
    sinceEdit.start();
    QVERIFY(style.write("\n/* edited while running */\n") > 0);
    // QFile buffers what is written, and closing flushes it, so the edit is sure to be on disk
    // before the wait begins.
    style.close();

    QTRY_VERIFY(mainLoaded.count() > 0 && companionLoaded.count() > 0);
    qDebug("reloaded %lld ms after the edit", static_cast<long long>(sinceEdit.elapsed()));
    QVERIFY(!marked(m_main));
    QVERIFY(!marked(companion));
    // A reload of the third window could come later than the other two. Waiting twice the settle
    // time gives it the chance to happen, so that the mark checked next means something.
    QTest::qWait(VynFolderWatcher::settleMs * 2);
    QVERIFY(marked(elsewhere));  // its page is not from the watched folder
    QTRY_VERIFY(demoRuns(m_main));
    delete companion;
    delete elsewhere;
}

int main(int argc, char** argv)
{
    // The folders are removed when main returns, after the tests have ended. A failure to fill
    // them exits with 2 before any test runs.
    QTemporaryDir app;
    QTemporaryDir other;
    if (!copyFolder(QStringLiteral(VYN_DEMO_APP), app.path()))
        return 2;
    QFile page(other.filePath(QStringLiteral("x.html")));
    if (!page.open(QIODevice::WriteOnly) || page.write("<p>elsewhere</p>") <= 0)
        return 2;
    page.close();
    appFolder = &app;
    otherFolder = &other;
    // The entry point is in the copy, so the stylesheet edit made by the watch test leaves the
    // demo's own folder untouched.
    const QString entry = fileUrl(app.filePath(QStringLiteral("index.html")));
    const QVariantMap settings{
        {QStringLiteral("applicationEntryPoint"), entry},
        {QStringLiteral("developerMode"), true},
        {QStringLiteral("watchFiles"), true}};
    return vynTestMain<TestVynDeveloperMode>(argc, argv, settings);
}

#include "tst_vyndevelopermode.moc"
