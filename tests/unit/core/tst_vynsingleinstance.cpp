#include "vynrunninginstance.h"
#include "vynsingleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Message = VynSingleInstance::Message;
using Role = VynSingleInstance::Role;
Q_DECLARE_METATYPE(Message)

static const QString appId = QStringLiteral("org.example.notes");

// The running instance, in a thread of its own, with its socket in `folder`.
class Running : public RunningInstance<VynSingleInstance>
{
public:
    explicit Running(const QString& folder)
        : RunningInstance([folder] { return new VynSingleInstance(appId, folder); })
    {
    }
};

class TstVynSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encodeDecodeKeepsEverything();
    void firstLaunchRuns();
    void laterLaunchHandsOver_data();
    void laterLaunchHandsOver();
    void malformedMessageIsDropped();
    void leftOverSocketIsReplaced();
    void silentInstanceGetsNoAnswer();
    void foreignSocketIsLeftAlone();
    void badIdRunsAlone();
};

void TstVynSingleInstance::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::newRow("arguments and file") << QByteArray(R"({"arguments":["a"],"file":"/x"})") << true;
    QTest::newRow("no arguments, no file") << QByteArray(R"({"arguments":[],"file":""})") << true;
    QTest::newRow("not JSON") << QByteArray("{\"arguments\":") << false;
    QTest::newRow("an array") << QByteArray(R"([[],""])") << false;
    QTest::newRow("file missing") << QByteArray(R"({"arguments":[]})") << false;
    QTest::newRow("file a number") << QByteArray(R"({"arguments":[],"file":1})") << false;
    QTest::newRow("argument a number") << QByteArray(R"({"arguments":["a",2],"file":""})") << false;
    QTest::newRow("one key more") << QByteArray(R"({"arguments":[],"file":"","x":1})") << false;
    QTest::newRow("with a URL")
        << QByteArray(R"({"arguments":[],"file":"","url":"notes:a"})") << true;
    QTest::newRow("URL a number") << QByteArray(R"({"arguments":[],"file":"","url":1})") << false;
    QTest::newRow("URL and a key more")
        << QByteArray(R"({"arguments":[],"file":"","url":"notes:a","x":1})") << false;
}

void TstVynSingleInstance::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QCOMPARE(bool(VynInstanceChannel::decode(json)), valid);
}

void TstVynSingleInstance::encodeDecodeKeepsEverything()
{
    const Message message{ { QStringLiteral("--page"), QStringLiteral("a b\n\"c\""), QString() },
                           QString::fromUtf8("/home/ann/caf\u00e9 notes.txt"),
                           QStringLiteral("notes://open/caf%C3%A9?a=1&b") };
    const auto decoded = VynInstanceChannel::decode(VynInstanceChannel::encode(message));
    QVERIFY(decoded);
    QCOMPARE(decoded->arguments, message.arguments);
    QCOMPARE(decoded->file, message.file);
    QCOMPARE(decoded->url, message.url);
}

void TstVynSingleInstance::firstLaunchRuns()
{
    QTemporaryDir folder;
    VynSingleInstance instance(appId, folder.path());
    QCOMPARE(instance.socketPath(), folder.filePath(QStringLiteral("vyn-org.example.notes")));
    QString error;
    QCOMPARE(instance.start({}, &error), Role::Running);
    QVERIFY(QFileInfo::exists(instance.socketPath()));
    QCOMPARE(QFileInfo(instance.socketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

void TstVynSingleInstance::laterLaunchHandsOver_data()
{
    QTest::addColumn<Message>("message");
    QTest::newRow("with a file") << Message{ {}, QStringLiteral("/home/ann/notes.txt"), QString() };
    QTest::newRow("with plain arguments")
        << Message{ { QStringLiteral("--page"), QStringLiteral("system") }, QString(), QString() };
    QTest::newRow("with a URL to open")
        << Message{ {}, QString(), QStringLiteral("notes://open/42") };
}

void TstVynSingleInstance::laterLaunchHandsOver()
{
    QFETCH(Message, message);
    QTemporaryDir folder;
    Running running(folder.path());
    QCOMPARE(running.role(), Role::Running);
    VynSingleInstance later(appId, folder.path());
    QString error;
    QCOMPARE(later.start(message, &error), Role::HandedOver);
    QTRY_COMPARE(running.received().size(), 1);
    QCOMPARE(running.received().first().arguments, message.arguments);
    QCOMPARE(running.received().first().file, message.file);
    QCOMPARE(running.received().first().url, message.url);
}

// Garbage on the socket reaches nobody, and the instance still takes the next launch.
void TstVynSingleInstance::malformedMessageIsDropped()
{
    QTemporaryDir folder;
    Running running(folder.path());
    const QString path = VynSingleInstance(appId, folder.path()).socketPath();
    for (const QByteArray& bytes : { QByteArray("\0\0\0\x05nope!", 9), QByteArray("\xff\xff\xff\xff", 4) }) {
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        QVERIFY(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(3000));
        QCOMPARE(socket.readAll(), QByteArray());
    }
    VynSingleInstance later(appId, folder.path());
    QString error;
    QCOMPARE(later.start({ { QStringLiteral("after") }, QString(), QString() }, &error), Role::HandedOver);
    QTRY_COMPARE(running.received().size(), 1);
}

// A socket file that an instance which crashed left behind does not stop the next one.
void TstVynSingleInstance::leftOverSocketIsReplaced()
{
    QTemporaryDir folder;
    VynSingleInstance instance(appId, folder.path());
    const QByteArray path = QFile::encodeName(instance.socketPath());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    QVERIFY(QFileInfo::exists(instance.socketPath()));
    QString error;
    QCOMPARE(instance.start({}, &error), Role::Running);
}

// An instance whose loop does not run (here: a server that reads nothing) leaves the later
// launch without an answer, which it says.
void TstVynSingleInstance::silentInstanceGetsNoAnswer()
{
    QTemporaryDir folder;
    VynSingleInstance later(appId, folder.path());
    QLocalServer silent;
    QVERIFY(silent.listen(later.socketPath()));
    QString error;
    QCOMPARE(later.start({}, &error), Role::NoAnswer);
    QVERIFY2(error.contains(QStringLiteral("did not take the arguments")), qPrintable(error));
}

void TstVynSingleInstance::foreignSocketIsLeftAlone()
{
    QTemporaryDir folder;
    VynSingleInstance later(appId, folder.path());
    QFile file(later.socketPath());
    QVERIFY(file.open(QIODevice::WriteOnly));  // not a socket at all
    file.close();
    QString error;
    QCOMPARE(later.start({}, &error), Role::Unavailable);
    QVERIFY2(error.contains(QStringLiteral("not a socket of this user")), qPrintable(error));
    QVERIFY(file.exists());
    if (geteuid() != 0)
        return;
    // A socket of another user: only root can make one here.
    file.remove();
    QLocalServer other;
    QVERIFY(other.listen(later.socketPath()));
    QCOMPARE(chown(QFile::encodeName(later.socketPath()).constData(), 65534, 65534), 0);
    QCOMPARE(later.start({}, &error), Role::Unavailable);
    QVERIFY2(error.contains(QStringLiteral("not a socket of this user")), qPrintable(error));
}

void TstVynSingleInstance::badIdRunsAlone()
{
    QTemporaryDir folder;
    VynSingleInstance instance(QStringLiteral("../notes"), folder.path());
    QString error;
    QCOMPARE(instance.start({}, &error), Role::Unavailable);
    QVERIFY2(error.contains(QStringLiteral("applicationId")), qPrintable(error));
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

QTEST_GUILESS_MAIN(TstVynSingleInstance)
#include "tst_vynsingleinstance.moc"
