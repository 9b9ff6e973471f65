/*
 * Tests the application object and the facade through which each document sees it. Events are sent
 * straight to the running application, and the tests check its state and signals, then the same
 * through facades taken from test scopes. The tests share one application and one main window,
 * which come from the settings given in main(). The last test deletes that window, so tests that
 * need it belong before it.
 */
#include "vynappfacade.h"
#include "vynapi.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

#include <QFileOpenEvent>
#include <QPointer>
#include <QtTest>

class TestVynApp : public QObject
{
    Q_OBJECT

private slots:
    void fileOpenEventIsHandledAndSignalled()
    {
        VynApp* app = &vynTestApp();
        QSignalSpy opened(app, &VynApp::openFile);
        QFileOpenEvent event(QStringLiteral("/data/x.txt"));
        // sendEvent() delivers at once, so the path and the signal can be checked without waiting;
        // its true result shows that the event was handled.
        QVERIFY(QCoreApplication::sendEvent(app, &event));
        QCOMPARE(app->fileToOpen(), QStringLiteral("/data/x.txt"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("/data/x.txt"));
    }

    void startupCreatesHiddenMainWindowFromSettings()
    {
        VynApp* app = &vynTestApp();
        // The window is created during startup, once the event loop runs, so the test polls for
        // it.
        QTRY_VERIFY(app->mainWindow());
        VynWindow* window = app->mainWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("main"));
        // The entry point becomes the window's url, replacing any url the host gave.
        QTRY_COMPARE(window->page()->url(), QUrl(QStringLiteral("about:blank")));
        QCOMPARE(app->launchArguments(), QStringList({QStringLiteral("one")}));
    }

    // Each document has an object of the application of its own; what the application hears
    // reaches every one of them.
    void fileOpenReachesEveryDocument()
    {
        const VynTestScope first;
        const VynTestScope second;
        auto* app = qobject_cast<VynAppFacade*>(first.scope().root()->app());
        QVERIFY(app);
        QCOMPARE(app->arguments(), QStringList({QStringLiteral("one")}));
        QSignalSpy opened(app, &VynAppFacade::openFile);
        // The string form of SIGNAL needs no cast of the second document's object to its concrete
        // type.
        QSignalSpy openedInSecond(second.scope().root()->app(), SIGNAL(openFile(QString)));
        QFileOpenEvent event(QStringLiteral("/data/y.txt"));
        QCoreApplication::sendEvent(&vynTestApp(), &event);
        // One event gives exactly one signal in each document, not one for every document that
        // exists.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(openedInSecond.size(), 1);
        QCOMPARE(app->fileToOpen(), QStringLiteral("/data/y.txt"));
        // The setter writes through to the application, so the value is shared and not kept per
        // document.
        app->setFileToOpen(QStringLiteral("/data/z.txt"));
        QCOMPARE(vynTestApp().fileToOpen(), QStringLiteral("/data/z.txt"));
    }

    void appWindowIsNullOnceDestroyed()
    {
        QTRY_VERIFY(vynTestApp().mainWindow());
        const VynTestScope document;
        auto* app = qobject_cast<VynAppFacade*>(document.scope().root()->app());
        QPointer<QObject> appWindow = app->appWindow();
        QVERIFY(appWindow);
        // The document holds a wrapper, not the window itself; nativeOf() leads from the wrapper
        // to the real window.
        QCOMPARE(document.scope().nativeOf(appWindow),
                 static_cast<QObject*>(vynTestApp().mainWindow()));
        delete vynTestApp().mainWindow();
        QCOMPARE(app->appWindow(), nullptr);
        // The wrapper goes together with the window, so script is not left holding an object with
        // nothing behind it.
        QVERIFY(appWindow.isNull());
    }
};

int main(int argc, char** argv)
{
    // Both an entry point and a url are given so that the startup test can show which one wins.
    const QVariantMap settings{{QStringLiteral("applicationEntryPoint"),
                                QStringLiteral("about:blank")},
                               {QStringLiteral("url"), QStringLiteral("http://ignored.invalid/")},
                               {QStringLiteral("title"), QStringLiteral("main")},
                               {QStringLiteral("arguments"), QStringList{QStringLiteral("one")}}};
    return vynTestMain<TestVynApp>(argc, argv, settings);
}

#include "tst_vynapp.moc"
