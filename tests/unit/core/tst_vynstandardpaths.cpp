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

    // The folder the runtime creates is its owner's alone; one that exists and that others may only
    // read is used as it is.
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

    // A data folder that others may change is not used (after the test above, the stand-in exists
    // already and is not announced again).
    void dataFolderOthersMayChange()
    {
        const QString path = VynStandardPaths::userDataPath();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::WriteGroup | QFile::ExeGroup));
        const QString standIn = VynStandardPaths::userDataPath();
        QVERIFY(standIn.startsWith(QDir::tempPath()));
        QCOMPARE(VynStandardPaths::localStoragePath(), standIn + QStringLiteral(".vyn-storage/"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(VynStandardPaths::userDataPath(), path);
    }

    // Local storage has a folder of its own, for its owner alone; the storage files that earlier
    // versions left in the data folder move into it, once, and the page's own files stay.
    void localStorageFolder()
    {
        const QString data = VynStandardPaths::userDataPath();
        QVERIFY(QDir(data).removeRecursively());
        QVERIFY(QDir().mkpath(data));
        for (const char* name : {"file__0.localstorage", "file__0.localstorage-journal", "notes.txt"})
            QVERIFY(QFile(data + QLatin1String(name)).open(QIODevice::WriteOnly));
        QVERIFY(QDir(data).mkdir(QStringLiteral("kept.localstorage")));

        const QString storage = VynStandardPaths::localStoragePath();
        QCOMPARE(storage, data + QStringLiteral(".vyn-storage/"));
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner
            | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFileInfo(storage).permissions(), ownerOnly);
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(storage).entryList(everything),
                 (QStringList{QStringLiteral("file__0.localstorage"),
                              QStringLiteral("file__0.localstorage-journal")}));
        QCOMPARE(QDir(data).entryList(everything),
                 (QStringList{QStringLiteral(".vyn-storage"), QStringLiteral("kept.localstorage"),
                              QStringLiteral("notes.txt")}));

        QVERIFY(QFile::setPermissions(storage, ownerOnly | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile(data + QStringLiteral("later.localstorage")).open(QIODevice::WriteOnly));
        QCOMPARE(VynStandardPaths::localStoragePath(), storage);
        QCOMPARE(QFileInfo(storage).permissions(), ownerOnly);
        QVERIFY(QFileInfo::exists(data + QStringLiteral("later.localstorage")));

        // Something else where the folder belongs: storage stays in memory, said once.
        QVERIFY(QDir(storage).removeRecursively());
        QVERIFY(QFile(data + QStringLiteral(".vyn-storage")).open(QIODevice::WriteOnly));
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        QCOMPARE(VynStandardPaths::localStoragePath(), QString());
        QCOMPARE(VynStandardPaths::localStoragePath(), QString());
        qInstallMessageHandler(previous);
        QCOMPARE(warnings,
                 QStringList{QStringLiteral("Vyn: local storage stays in memory: cannot use "
                                            "%1.vyn-storage (it is not a folder)")
                                 .arg(data)});
        QVERIFY(QDir(data).removeRecursively());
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
