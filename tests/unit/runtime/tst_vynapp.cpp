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
    void commandLineList_data()
    {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QString>("appPath");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own file name left out")
            << QStringList{QStringLiteral("vyn"), QStringLiteral("--kind"), QStringLiteral("2")}
            << "/usr/bin/vyn" << QStringList{QStringLiteral("--kind"), QStringLiteral("2")};
        QTest::newRow("own full path left out")
            << QStringList{QStringLiteral("/usr/bin/vyn"), QStringLiteral("a")} << "/usr/bin/vyn"
            << QStringList{QStringLiteral("a")};
        QTest::newRow("relative path to it left out")
            << QStringList{QStringLiteral("./bin/vyn"), QStringLiteral("a")} << "/opt/app/bin/vyn"
            << QStringList{QStringLiteral("a")};
        QTest::newRow("another program stays")
            << QStringList{QStringLiteral("demo"), QStringLiteral("a")} << "/usr/bin/vyn"
            << QStringList{QStringLiteral("demo"), QStringLiteral("a")};
        QTest::newRow("letter case counts")
            << QStringList{QStringLiteral("VYN"), QStringLiteral("a")} << "/usr/bin/vyn"
            << QStringList{QStringLiteral("VYN"), QStringLiteral("a")};
        QTest::newRow("later elements never dropped")
            << QStringList{QStringLiteral("vyn"), QStringLiteral("vyn"),
                           QStringLiteral("/usr/bin/vyn")}
            << "/usr/bin/vyn" << QStringList{QStringLiteral("vyn"), QStringLiteral("/usr/bin/vyn")};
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
        VynApp* app = &vynTestApp();
        QSignalSpy opened(app, &VynApp::openFile);
        QFileOpenEvent event(QStringLiteral("/data/x.txt"));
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
        QCOMPARE(app->appWindow(), nullptr);
    }
};

int main(int argc, char** argv)
{
    const QVariantMap settings{{QStringLiteral("applicationEntryPoint"),
                                QStringLiteral("about:blank")},
                               {QStringLiteral("url"), QStringLiteral("http://ignored.invalid/")},
                               {QStringLiteral("title"), QStringLiteral("main")},
                               {QStringLiteral("arguments"), QStringList{QStringLiteral("one")}}};
    VynApp app(argc, argv, settings, VynBundleKey());
    TestVynApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynapp.moc"
