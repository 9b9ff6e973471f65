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
        QCoreApplication::setOrganizationName(QStringLiteral("Paths Org"));
        QCoreApplication::setApplicationName(QStringLiteral("Demo"));
    }

    void everyPathEndsInASlashAndIsStable()
    {
        using Getter = QString (*)();
        for (Getter getter : {&VynStandardPaths::tempPath, &VynStandardPaths::userDataPath,
                              &VynStandardPaths::userDesktopPath, &VynStandardPaths::userDocsPath,
                              &VynStandardPaths::userHomePath}) {
            const QString path = getter();
            QVERIFY2(path.endsWith(QLatin1Char('/')), qPrintable(path));
            QCOMPARE(getter(), path);
        }
        QCOMPARE(VynStandardPaths::userHomePath(), QDir::homePath() + QStringLiteral("/"));
    }

    void dataPathIsCreatedAgainWhenRemoved()
    {
        const QString path = VynStandardPaths::userDataPath();
        QVERIFY(path.contains(QStringLiteral("Demo")));
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(!QDir(path).exists());
        QCOMPARE(VynStandardPaths::userDataPath(), path);
        QVERIFY(QDir(path).exists());
    }

    // The folder the runtime creates is its owner's alone; one that exists is left as it is.
    void dataPathIsCreatedOwnerOnly()
    {
        const QFile::Permissions ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
            | QFile::WriteUser | QFile::ExeUser;
        const QString path = VynStandardPaths::userDataPath();
        QVERIFY(QDir(path).removeRecursively());
        VynStandardPaths::userDataPath();
        QCOMPARE(QFileInfo(path).permissions(), ownerOnly);

        const QFile::Permissions opened = ownerOnly | QFile::ReadGroup | QFile::ExeGroup;
        QVERIFY(QFile::setPermissions(path, opened));
        VynStandardPaths::userDataPath();
        QCOMPARE(QFileInfo(path).permissions(), opened);
    }

    void dataPathDependsOnTheApplicationName()
    {
        const QString demo = VynStandardPaths::userDataPath();
        QCoreApplication::setApplicationName(QStringLiteral("Other"));
        QVERIFY(VynStandardPaths::userDataPath() != demo);
        QCoreApplication::setApplicationName(QStringLiteral("Demo"));
    }

    void fallbackWithoutPlatformLocation()
    {
        QCOMPARE(VynStandardPaths::dataDirectoryFor(QString()),
                 QDir::homePath() + QStringLiteral("/.Demo"));
        QCOMPARE(VynStandardPaths::dataDirectoryFor(QStringLiteral("/x/y")),
                 QStringLiteral("/x/y"));
    }
};

QTEST_GUILESS_MAIN(TestVynStandardPaths)
#include "tst_vynstandardpaths.moc"
