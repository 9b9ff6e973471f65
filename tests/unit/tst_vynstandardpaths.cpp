#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

class TestVynStandardPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Paths Org");
        QCoreApplication::setApplicationName("Demo");
    }

    void everyPathEndsInASlashAndIsStable()
    {
        using Getter = QString (*)();
        for (Getter getter : {&VynStandardPaths::tempPath, &VynStandardPaths::userDataPath,
                              &VynStandardPaths::userDesktopPath, &VynStandardPaths::userDocsPath,
                              &VynStandardPaths::userHomePath}) {
            const QString path = getter();
            QVERIFY2(path.endsWith('/'), qPrintable(path));
            QCOMPARE(getter(), path);
        }
        QCOMPARE(VynStandardPaths::userHomePath(), QDir::homePath() + "/");
    }

    void dataPathIsCreatedAgainWhenRemoved()
    {
        const QString path = VynStandardPaths::userDataPath();
        QVERIFY(path.contains("Demo"));
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(!QDir(path).exists());
        QCOMPARE(VynStandardPaths::userDataPath(), path);
        QVERIFY(QDir(path).exists());
    }

    void dataPathDependsOnTheApplicationName()
    {
        const QString demo = VynStandardPaths::userDataPath();
        QCoreApplication::setApplicationName("Other");
        QVERIFY(VynStandardPaths::userDataPath() != demo);
        QCoreApplication::setApplicationName("Demo");
    }

    void fallbackWithoutPlatformLocation()
    {
        QCOMPARE(VynStandardPaths::dataDirectoryFor(QString()), QDir::homePath() + "/.Demo");
        QCOMPARE(VynStandardPaths::dataDirectoryFor("/x/y"), QString("/x/y"));
    }
};

QTEST_GUILESS_MAIN(TestVynStandardPaths)
#include "tst_vynstandardpaths.moc"
