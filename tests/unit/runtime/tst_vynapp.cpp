/*
 * Runs its tests inside a real VynApp that main builds from fixed settings, and compares what the
 * application reports with those settings. The main window appears only once the event loop runs,
 * so the tests wait for it with QTRY macros. All slots share the one application, and the last
 * deletes its main window, so tests that need the window belong before it.
 */
#include "vynapp.h"
#include "vyntestsupport.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QFileOpenEvent>
#include <QWebFrame>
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
        // sendEvent delivers before it returns, so path and signal can be compared without
        // waiting.
        QVERIFY(QCoreApplication::sendEvent(app, &event));
        QCOMPARE(app->fileToOpen(), QStringLiteral("/data/x.txt"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("/data/x.txt"));
    }

    void startupCreatesHiddenMainWindowFromSettings()
    {
        VynApp* app = &vynTestApp();
        QTRY_VERIFY(app->mainWindow());
        VynWindow* window = app->mainWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->title(), QStringLiteral("main"));
        // The entry point becomes the window's url, replacing any url the host gave.
        QTRY_COMPARE(window->view()->url(), QUrl(QStringLiteral("about:blank")));
        QCOMPARE(app->arguments(), QStringList({QStringLiteral("one")}));
    }

    void appWindowIsNullOnceDestroyed()
    {
        VynApp* app = &vynTestApp();
        QTRY_VERIFY(app->appWindow());
        delete app->mainWindow();
        // Compared with no turn of the event loop after the delete: the pointer has to be null at
        // once.
        QCOMPARE(app->appWindow(), nullptr);
    }
};

int main(int argc, char** argv)
{
    // The url differs from the entry point on purpose, so the start-up test can see which one
    // wins.
    const QVariantMap settings{{QStringLiteral("applicationEntryPoint"),
                                QStringLiteral("about:blank")},
                               {QStringLiteral("url"), QStringLiteral("http://ignored.invalid/")},
                               {QStringLiteral("title"), QStringLiteral("main")},
                               {QStringLiteral("arguments"), QStringList{QStringLiteral("one")}}};
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, settings, VynBundleKey());
    TestVynApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynapp.moc"
