#include "vyndatafolderinstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Role = VynDataFolderInstance::Role;
using Message = VynInstanceChannel::Message;

// How long a later launch waits here for a holder that takes no launches.
static const int shortWaitMs = 300;

// The process that holds the folder, in a thread of its own so that the test's launches can talk
// to it. It keeps what it received. Given `releaseAfterMs`, it ends its run at once: it takes no
// launches, and frees the folder that much later.
class Holder : public QThread
{
public:
    Holder(const QString& folder, const QString& runtimeFolder, int releaseAfterMs = -1)
        : m_folder(folder)
        , m_runtimeFolder(runtimeFolder)
        , m_releaseAfterMs(releaseAfterMs)
    {
        start();
        m_ready.acquire();
    }
    ~Holder() override
    {
        quit();
        wait();
    }

    Role role() const { return m_role; }
    QList<Message> received() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_received;
    }

protected:
    void run() override
    {
        VynDataFolderInstance instance(m_folder, m_runtimeFolder);
        QString line;
        m_role = instance.start({}, &line);
        QObject::connect(&instance, &VynDataFolderInstance::messageReceived,
                         [this](const QStringList& arguments, const QString& file) {
                             const QMutexLocker locker(&m_mutex);
                             m_received << Message{ arguments, file };
                         });
        if (m_releaseAfterMs >= 0) {
            instance.stopTakingLaunches();
            QTimer::singleShot(m_releaseAfterMs, [&instance] { instance.release(); });
        }
        m_ready.release();
        exec();
    }

private:
    const QString m_folder;
    const QString m_runtimeFolder;
    const int m_releaseAfterMs;
    QSemaphore m_ready;
    Role m_role = Role::Unlocked;
    mutable QMutex m_mutex;
    QList<Message> m_received;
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
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
    void unreachableHolderLeavesStorageInMemory_data();
    void unreachableHolderLeavesStorageInMemory();
    void folderThatCannotBeLockedRunsUnguarded();
};

// The holder takes later launches by their arguments and file; each later launch names it.
void TstVynDataFolderInstance::laterLaunchHandsOverToTheHolder()
{
    QTemporaryDir data, runtime;
    Holder holder(data.path(), runtime.path());
    QCOMPARE(holder.role(), Role::Running);
    const Message message{ { QStringLiteral("--page"), QStringLiteral("system") },
                           QStringLiteral("/home/ann/notes.txt") };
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
    QCOMPARE(later.start({ { QStringLiteral("later") }, QString() }, &line), Role::Running);
    QCOMPARE(line, QString());
    QCOMPARE(ending.received().size(), 0);
}

void TstVynDataFolderInstance::staleLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    QTest::newRow("its process has gone")
        << lockContents(goneProcess(), thisProgram(), thisHost(), machine, boot) << 0;
    QTest::newRow("its process number is now another program's")
        << lockContents(QCoreApplication::applicationPid(), "vyn-that-was", thisHost(), machine,
                        boot)
        << 0;
    QTest::newRow("the machine restarted since")
        << lockContents(QCoreApplication::applicationPid(), thisProgram(), thisHost(), machine,
                        "an-earlier-boot")
        << 0;
    QTest::newRow("it names nobody, a minute after it was made") << QByteArray() << 60;
}

// A lock left by a holder that is gone is taken over at once, without a line.
void TstVynDataFolderInstance::staleLockIsTakenOver()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QTemporaryDir data, runtime;
    writeLock(data.path(), contents, ageSeconds);
    VynDataFolderInstance instance(data.path(), runtime.path(), shortWaitMs);
    QString line;
    QCOMPARE(instance.start({}, &line), Role::Running);
    QCOMPARE(line, QString());
    const auto holder = VynDataFolderLock(data.path()).holder();
    QVERIFY(holder);
    QCOMPARE(holder->pid, QCoreApplication::applicationPid());
}

void TstVynDataFolderInstance::unreachableHolderLeavesStorageInMemory_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<QString>("why");
    const qint64 pid = QCoreApplication::applicationPid();
    // A lock is held for the whole run: one taken an hour ago is not stale for that.
    QTest::newRow("another host's process, since an hour")
        << lockContents(pid, "vyn", "another-host", "another-machine", "its-boot") << 3600
        << QStringLiteral("process %1 on host another-host").arg(pid);
    QTest::newRow("a lock that names nobody yet")
        << QByteArray() << 0 << QStringLiteral("names no process");
    // A live process of this host that takes no launches: this test process, which does not listen.
    QTest::newRow("a holder that takes no launches, since an hour")
        << lockContents(pid, thisProgram(), thisHost(), QSysInfo::machineUniqueId(),
                        QSysInfo::bootUniqueId())
        << 3600 << QStringLiteral("it takes no launches");
}

// A later launch that cannot reach the holder gives up after the wait and keeps its storage in
// memory; the holder's lock stays as it was.
void TstVynDataFolderInstance::unreachableHolderLeavesStorageInMemory()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(QString, why);
    QTemporaryDir data, runtime;
    writeLock(data.path(), contents, ageSeconds);
    VynDataFolderInstance later(data.path(), runtime.path(), shortWaitMs);
    QString line;
    QCOMPARE(later.start({}, &line), Role::Apart);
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
