#include "vyndatafolderinstance.h"
#include "vynrunninginstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

using Role = VynDataFolderInstance::Role;
using Message = VynInstanceChannel::Message;
Q_DECLARE_METATYPE(Role)

// How long a later launch waits here for a holder that takes no launches.
static const int shortWaitMs = 300;

// The process that holds the folder, in a thread of its own. Given `releaseAfterMs`, it ends its
// run at once: it takes no launches, and frees the folder that much later.
class Holder : public RunningInstance<VynDataFolderInstance>
{
public:
    Holder(const QString& folder, const QString& runtimeFolder, int releaseAfterMs = -1)
        : RunningInstance(
            [folder, runtimeFolder] { return new VynDataFolderInstance(folder, runtimeFolder); },
            [releaseAfterMs](VynDataFolderInstance& instance) {
                if (releaseAfterMs < 0)
                    return;
                instance.stopTakingLaunches();
                QTimer::singleShot(releaseAfterMs, &instance, [&instance] { instance.release(); });
            })
    {
    }
};

// A lock file as a holder writes it: its process, program, host, machine and boot.
static QByteArray lockContents(qint64 pid, const QByteArray& program, const QByteArray& host,
                               const QByteArray& machine, const QByteArray& boot)
{
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot
           + '\n';
}

static QByteArray thisHost()
{
    return QSysInfo::machineHostName().toUtf8();
}

static QByteArray thisProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
}

// The number of a process that has ended.
static qint64 goneProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

static void writeLock(const QString& folder, const QByteArray& contents, int ageSeconds)
{
    QFile file(QDir(folder).filePath(QLatin1String(VynDataFolderLock::fileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
}

class TstVynDataFolderInstance : public QObject
{
    Q_OBJECT

private slots:
    void laterLaunchHandsOverToTheHolder();
    void holderThatEndsLeavesTheFolderToTheLaterLaunch();
    void existingLock_data();
    void existingLock();
    void folderThatCannotBeLockedRunsUnguarded();
};

// The holder takes later launches by their arguments and file; each later launch names it.
void TstVynDataFolderInstance::laterLaunchHandsOverToTheHolder()
{
    QTemporaryDir data, runtime;
    Holder holder(data.path(), runtime.path());
    QCOMPARE(holder.role(), Role::Running);
    const Message message{ { QStringLiteral("--page"), QStringLiteral("system") },
                           QStringLiteral("/home/ann/notes.txt"), QString() };
    VynDataFolderInstance later(data.path(), runtime.path());
    QString line;
    QCOMPARE(later.start(message, &line), Role::HandedOver);
    QVERIFY2(line.contains(QStringLiteral("in use by %1 (process %2)")
                               .arg(QString::fromUtf8(thisProgram()))
                               .arg(QCoreApplication::applicationPid())),
             qPrintable(line));
    QTRY_COMPARE(holder.received().size(), 1);
    QCOMPARE(holder.received().first().arguments, message.arguments);
    QCOMPARE(holder.received().first().file, message.file);
}

// A holder at the end of its run takes no launches and frees the folder once its storage is
// written: a later launch that comes meanwhile waits and then holds the folder itself.
void TstVynDataFolderInstance::holderThatEndsLeavesTheFolderToTheLaterLaunch()
{
    QTemporaryDir data, runtime;
    Holder ending(data.path(), runtime.path(), 300);
    QCOMPARE(ending.role(), Role::Running);
    VynDataFolderInstance later(data.path(), runtime.path());
    QString line;
    QCOMPARE(later.start({ { QStringLiteral("later") }, QString(), QString() }, &line), Role::Running);
    QCOMPARE(line, QString());
    QCOMPARE(ending.received().size(), 0);
}

void TstVynDataFolderInstance::existingLock_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("why");
    const qint64 pid = QCoreApplication::applicationPid();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    // Stale: taken over at once, without a line.
    QTest::newRow("its process has gone")
        << lockContents(goneProcess(), thisProgram(), thisHost(), machine, boot) << 0
        << Role::Running << QString();
    QTest::newRow("its process number is now another program's")
        << lockContents(pid, "vyn-that-was", thisHost(), machine, boot) << 0 << Role::Running
        << QString();
    QTest::newRow("the machine restarted since")
        << lockContents(pid, thisProgram(), thisHost(), machine, "an-earlier-boot") << 0
        << Role::Running << QString();
    QTest::newRow("it names nobody, a minute after it was made")
        << QByteArray() << 60 << Role::Running << QString();
    // Held: a lock is held for the whole run, and one taken an hour ago is not stale for that.
    QTest::newRow("another host's process, since an hour")
        << lockContents(pid, "vyn", "another-host", "another-machine", "its-boot") << 3600
        << Role::Apart << QStringLiteral("process %1 on host another-host").arg(pid);
    QTest::newRow("a lock that names nobody yet")
        << QByteArray() << 0 << Role::Apart << QStringLiteral("names no process");
    // A live process of this host that takes no launches: this test process, which does not listen.
    QTest::newRow("a holder that takes no launches, since an hour")
        << lockContents(pid, thisProgram(), thisHost(), machine, boot) << 3600 << Role::Apart
        << QStringLiteral("it takes no launches");
}

// A lock that is there already is taken over when its holder is gone. Otherwise it stays as it
// is, and a later launch that cannot reach its holder gives up after the wait and keeps its
// storage in memory.
void TstVynDataFolderInstance::existingLock()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(Role, role);
    QFETCH(QString, why);
    QTemporaryDir data, runtime;
    writeLock(data.path(), contents, ageSeconds);
    VynDataFolderInstance later(data.path(), runtime.path(), shortWaitMs);
    QString line;
    QCOMPARE(later.start({}, &line), role);
    if (role == Role::Running) {
        QCOMPARE(line, QString());
        const auto holder = VynDataFolderLock(data.path()).holder();
        QVERIFY(holder);
        QCOMPARE(holder->pid, QCoreApplication::applicationPid());
        return;
    }
    QVERIFY2(line.contains(why) && line.contains(QStringLiteral("local storage stays in memory")),
             qPrintable(line));
    QFile lock(QDir(data.path()).filePath(QLatin1String(VynDataFolderLock::fileName)));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readAll(), contents);
}

void TstVynDataFolderInstance::folderThatCannotBeLockedRunsUnguarded()
{
    QTemporaryDir runtime;
    const QString missing = runtime.filePath(QStringLiteral("no such folder"));
    VynDataFolderInstance instance(missing, runtime.path());
    QString line;
    QCOMPARE(instance.start({}, &line), Role::Unlocked);
    QVERIFY2(line.contains(QStringLiteral("cannot lock the data folder")), qPrintable(line));
}

QTEST_GUILESS_MAIN(TstVynDataFolderInstance)
#include "tst_vyndatafolderinstance.moc"
