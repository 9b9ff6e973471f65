#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

static QStringList warnings;

static void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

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

    // A data folder that cannot be created gets a private temporary folder in its place, the same
    // for every call, said once; without a home folder nothing is created at the root.
    void dataFolderThatCannotBeCreated()
    {
        QTemporaryDir dir;
        QFile inTheWay(dir.filePath(QStringLiteral("file")));
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        inTheWay.close();
        const QByteArray home = qgetenv("HOME");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(inTheWay.fileName() + QStringLiteral("/data")));
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);

        const QString standIn = VynStandardPaths::userDataPath();
        QVERIFY(QDir(standIn).exists());
        QVERIFY(standIn.startsWith(QDir::tempPath()));
        QCOMPARE(VynStandardPaths::userDataPath(), standIn);
        QCOMPARE(VynStandardPaths::canonicalizePath(QStringLiteral("-/a.txt")),
                 standIn + QStringLiteral("a.txt"));
        qunsetenv("XDG_DATA_HOME");
        const QString missingHome = QStringLiteral("/vyn-test-home-%1").arg(QCoreApplication::applicationPid());
        qputenv("HOME", QFile::encodeName(missingHome));
        QCOMPARE(VynStandardPaths::userDataPath(), standIn);
        QVERIFY(!QFileInfo::exists(missingHome));
        qunsetenv("HOME");
        QCOMPARE(VynStandardPaths::userDataPath(), standIn);

        qInstallMessageHandler(previous);
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(
                     QStringLiteral("Vyn: cannot create the data folder %1/data/Paths Org/Demo (%1 "
                                    "is not a folder); local storage and \"-/\" paths use %2 for "
                                    "this run")
                         .arg(inTheWay.fileName(), QDir::cleanPath(standIn))),
                 qPrintable(warnings.first()));
        QVERIFY(VynStandardPaths::userDataPath() != standIn);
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
