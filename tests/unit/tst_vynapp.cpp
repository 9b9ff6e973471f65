#include "vynapp.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QFileOpenEvent>
#include <QWebFrame>
#include <QtTest>

class TestVynApp : public QObject
{
    Q_OBJECT

private slots:
    void commandLineList_data()
    {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QString>("appPath");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own file name left out")
            << QStringList{"vyn", "--kind", "2"} << "/usr/bin/vyn" << QStringList{"--kind", "2"};
        QTest::newRow("own full path left out")
            << QStringList{"/usr/bin/vyn", "a"} << "/usr/bin/vyn" << QStringList{"a"};
        QTest::newRow("relative path to it left out")
            << QStringList{"./bin/vyn", "a"} << "/opt/app/bin/vyn" << QStringList{"a"};
        QTest::newRow("another program stays")
            << QStringList{"demo", "a"} << "/usr/bin/vyn" << QStringList{"demo", "a"};
        QTest::newRow("letter case counts")
            << QStringList{"VYN", "a"} << "/usr/bin/vyn" << QStringList{"VYN", "a"};
        QTest::newRow("later elements never dropped")
            << QStringList{"vyn", "vyn", "/usr/bin/vyn"} << "/usr/bin/vyn"
            << QStringList{"vyn", "/usr/bin/vyn"};
        QTest::newRow("empty") << QStringList() << "/usr/bin/vyn" << QStringList();
    }

    void commandLineList()
    {
        QFETCH(QStringList, argv);
        QFETCH(QString, appPath);
        QTEST(VynApp::argumentsFromCommandLine(argv, appPath), "expected");
    }

    void fileOpenEventIsHandledAndSignalled()
    {
        VynApp* app = VynApp::current();
        QSignalSpy opened(app, &VynApp::openFile);
        QFileOpenEvent event(QStringLiteral("/data/x.txt"));
        QVERIFY(QCoreApplication::sendEvent(app, &event));
        QCOMPARE(app->fileToOpen(), QString("/data/x.txt"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QString("/data/x.txt"));
    }

    void startupCreatesHiddenMainWindowFromSettings()
    {
        VynApp* app = VynApp::current();
        QTRY_VERIFY(app->mainWindow());
        VynWindow* window = app->mainWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->title(), QString("main"));
        // The entry point becomes the window's url, replacing any url the host gave.
        QCOMPARE(app->settings().value("url").toString(), QString("about:blank"));
        QTRY_COMPARE(window->view()->url(), QUrl("about:blank"));
        QCOMPARE(app->arguments(), QStringList({"one"}));
    }

    void appWindowIsNullOnceDestroyed()
    {
        VynApp* app = VynApp::current();
        QTRY_VERIFY(app->appWindow());
        delete app->mainWindow();
        QCOMPARE(app->appWindow(), nullptr);
    }
};

int main(int argc, char** argv)
{
    const QVariantMap settings{{"applicationEntryPoint", "about:blank"},
                               {"url", "http://ignored.invalid/"},
                               {"title", "main"},
                               {"arguments", QStringList{"one"}}};
    VynApp app(argc, argv, settings);
    TestVynApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynapp.moc"
