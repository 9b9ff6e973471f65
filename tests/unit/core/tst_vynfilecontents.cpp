/*
 * Checks reading a whole file into memory and turning its bytes into text. VynFileContents::read
 * does the whole job from a path, while openRegular and readAll are its two steps called apart, so
 * that a test can hand readAll a wrong expected size or a lower limit. Failures are told apart by
 * the reason in the VynFileResult. The input files are made with raw system calls and helpers of
 * the fixture, not with the project's own writer. textOf works on bytes in memory, and the last
 * test watches and cancels a read through a VynProgressProbe.
 */
#include "vynfilecontents.h"
#include "vynfilename.h"

#include "core/vynfilefixture.h"
#include "core/vynprogressprobe.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>

using namespace VynFileFixture;
using Reason = VynFileFailure::Reason;

// Needed for the `reason` column; the alias Reason is the same type, so addColumn<Reason> finds
// this declaration.
Q_DECLARE_METATYPE(VynFileFailure::Reason)

namespace {

// truncate needs a file that exists, so an empty one is written first. Extending it leaves a hole
// that reads as zeros, so even a file of 4 GiB and one byte takes hardly any disk space.
bool makeSparse(const QString& path, qint64 size)
{
    return writeRaw(native(path), QByteArray())
        && ::truncate(native(path).constData(), off_t(size)) == 0;
}

// A listening socket bound at `path`, open until the object goes.
class BoundSocket
{
public:
    explicit BoundSocket(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = native(path);
        // qstrncpy ends the name with a zero byte inside sun_path, so a path has to be shorter
        // than that array to be bound whole.
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        // Binding is what creates the entry at the path. A constructor has no result to return, so
        // a failed socket or bind shows as bound() being false, which the caller has to check.
        m_bound = m_fd >= 0
            && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket()
    {
        // Closing the descriptor leaves the socket's entry in the folder; it goes with the
        // temporary folder.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

}  // namespace

class TstVynFileContents : public QObject
{
    Q_OBJECT

private slots:
    void readFailures_data();
    void readFailures();
    void unreadableFileIsPermission();
    void readsNamesThatAreNotUtf8();
    void readsToTheEnd_data();
    void readsToTheEnd();
    void growingPastTheLimitFails();
    void readsFilesWithMisreportedSizes_data();
    void readsFilesWithMisreportedSizes();
    void textOf_data();
    void textOf();
    void readReportsAndStopsWhenCancelled();
};

void TstVynFileContents::readFailures_data()
{
    // A `kind` that begins with a slash is the path to read; any other is a keyword from which
    // readFailures builds the target.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("missing file") << "missing" << Reason::NotFound;
    // The system reports ENOTDIR for a path that leads through a regular file, not ENOENT, and
    // both have to come out as NotFound.
    QTest::newRow("path below a file") << "below file" << Reason::NotFound;
    QTest::newRow("directory") << "directory" << Reason::IsDirectory;
    // A plain open of a pipe for reading waits until a writer comes, so a blocking open would hang
    // the test instead of failing it.
    QTest::newRow("named pipe, without blocking") << "fifo" << Reason::NotRegular;
    QTest::newRow("link to a named pipe") << "fifo link" << Reason::NotRegular;
    QTest::newRow("device that never ends") << "/dev/zero" << Reason::NotRegular;
    QTest::newRow("socket") << "socket" << Reason::NotRegular;
    // The open succeeds, but a read at offset 0 asks for address 0 of the process, which is not
    // mapped, and fails. This reaches the error path of the read rather than that of the open.
    QTest::newRow("read error after a successful open") << "/proc/self/mem" << Reason::Io;
    QTest::newRow("one byte above the limit") << "limit + 1" << Reason::TooLarge;
    // 4 GiB and one byte is 4294967297, which cut to 32 bits is 1: a size kept in too small a type
    // would pass the limit.
    QTest::newRow("4 GiB and one byte") << "4 GiB + 1" << Reason::TooLarge;
    QTest::newRow("NUL in the path") << "nul" << Reason::NotFound;
    QTest::newRow("unpaired surrogate in the path") << "surrogate" << Reason::NotFound;
}

void TstVynFileContents::readFailures()
{
    QFETCH(QString, kind);
    QFETCH(Reason, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("target"));
    touch(dir.filePath(QStringLiteral("file")));
    // Declared outside the branches so that the socket is still open when the read below takes
    // place.
    std::unique_ptr<BoundSocket> socket;
    // The kind "missing" matches no branch, so `path` stays a name in the folder at which nothing
    // was made. A misspelt kind would end up there too.
    if (kind.startsWith(QLatin1Char('/'))) {
        path = kind;
    } else if (kind == QLatin1String("below file")) {
        path = dir.filePath(QStringLiteral("file/inner"));
    } else if (kind == QLatin1String("directory")) {
        path = dir.path();
    } else if (kind == QLatin1String("fifo")) {
        makeFifo(path);
    } else if (kind == QLatin1String("fifo link")) {
        makeFifo(dir.filePath(QStringLiteral("fifo")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), path));
    } else if (kind == QLatin1String("socket")) {
        socket = std::make_unique<BoundSocket>(path);
        QVERIFY(socket->bound());
    } else if (kind == QLatin1String("limit + 1")) {
        QVERIFY(makeSparse(path, VynFileContents::maximumReadSize + 1));
    } else if (kind == QLatin1String("4 GiB + 1")) {
        // The shift is done in 64 bits; 4 << 30 would overflow an int.
        QVERIFY(makeSparse(path, (qint64(4) << 30) + 1));
    } else if (kind == QLatin1String("nul")) {
        // `file` exists, so a read that passed the path on as a C string would stop at the NUL,
        // open that file and succeed.
        path = dir.filePath(QStringLiteral("file")) + QChar(0) + QStringLiteral("x");
    } else if (kind == QLatin1String("surrogate")) {
        path = dir.filePath(QStringLiteral("file")) + QChar(0xd800);
    }

    const VynFileResult<QByteArray> read = VynFileContents::read(path);
    QVERIFY(!read.ok());
    QCOMPARE(read.failure().reason, reason);
}

// Root may read anything, so as root the read runs as the unprivileged user nobody.
void TstVynFileContents::unreadableFileIsPermission()
{
    QTemporaryDir dir;
    // Lets the user nobody through the temporary folder, so that the failure comes from the file's
    // own mode.
    QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("secret"));
    QVERIFY(writeRaw(native(path), "secret", 0600));
    // As root, the file belongs to root and mode 0600 already shuts nobody out. Any other user
    // owns the file and could read it, so all permissions are taken away.
    if (!runsAsRoot())
        QCOMPARE(::chmod(native(path).constData(), 0), 0);
    const EffectiveUser user(nobody);
    const VynFileResult<QByteArray> read = VynFileContents::read(path);
    QVERIFY(!read.ok());
    QCOMPARE(read.failure().reason, Reason::Permission);
}

void TstVynFileContents::readsNamesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray name = native(dir.path()) + "/caf\xe9";
    QVERIFY(writeRaw(name, "latin"));
    // The byte E9 alone is not UTF-8, so the path has to go through fromBytes, whose text toBytes
    // can turn back into the same name.
    const VynFileResult<QByteArray> read = VynFileContents::read(VynFileName::fromBytes(name));
    QVERIFY(read.ok());
    QCOMPARE(read.value(), QByteArray("latin"));
    // Removed by its bytes, because QTemporaryDir cannot name this file when it clears the folder.
    QCOMPARE(::unlink(name.constData()), 0);
}

void TstVynFileContents::readsToTheEnd_data()
{
    // `size` is what the file really holds, `expectedSize` what readAll is told. Where they
    // differ, the file's own end has to decide: told 10, the read goes on to 100; told 1000, it
    // gives 100 bytes and no padding.
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("expectedSize");
    QTest::newRow("size as looked up") << 100 << qint64(100);
    QTest::newRow("grown since its size was taken") << 100 << qint64(10);
    QTest::newRow("shrunk since its size was taken") << 100 << qint64(1000);
    QTest::newRow("no size reported") << 100 << qint64(0);
    QTest::newRow("empty") << 0 << qint64(0);
    QTest::newRow("several huge pages and an odd tail")
        << 5 * 1024 * 1024 + 7 << qint64(5 * 1024 * 1024 + 7);
}

void TstVynFileContents::readsToTheEnd()
{
    QFETCH(int, size);
    QFETCH(qint64, expectedSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    const QByteArray bytes = patternOf(size);
    QVERIFY(writeRaw(native(path), bytes));

    const VynFileResult<VynFileDescriptor> file = VynFileContents::openRegular(path);
    QVERIFY(file.ok());
    // readAll gets the bare descriptor, so `file` has to stay alive until the read is done.
    const VynFileResult<QByteArray> read = VynFileContents::readAll(file.value().get(), expectedSize);
    QVERIFY(read.ok());
    // The sizes are compared first, so a short or long result is reported as two numbers.
    QCOMPARE(read.value().size(), size);
    QCOMPARE(read.value(), bytes);
    QCOMPARE(VynFileContents::read(path).value(), bytes);
}

// A file that reports a small size (or grows meanwhile) is still cut off at the limit.
void TstVynFileContents::growingPastTheLimitFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    QVERIFY(writeRaw(native(path), patternOf(300 * 1024)));
    const VynFileResult<VynFileDescriptor> file = VynFileContents::openRegular(path);
    QVERIFY(file.ok());
    // The file holds 300 KiB, the expected size is 10 and the limit 200 KiB. The size passes the
    // limit, so only counting the bytes as they come in can find the file too large.
    const VynFileResult<QByteArray> read = VynFileContents::readAll(file.value().get(), 10, 200 * 1024);
    QVERIFY(!read.ok());
    QCOMPARE(read.failure().reason, Reason::TooLarge);
}

void TstVynFileContents::readsFilesWithMisreportedSizes_data()
{
    // The size that stat gives for these files is not the length of what a read returns, so it can
    // serve neither as the end of the file nor as a sign that it is empty.
    QTest::addColumn<QString>("path");
    QTest::newRow("proc file reporting size 0") << "/proc/version";
    QTest::newRow("sysfs file reporting a whole page")
        << "/sys/kernel/mm/transparent_hugepage/enabled";
}

void TstVynFileContents::readsFilesWithMisreportedSizes()
{
    QFETCH(QString, path);
    if (!QFileInfo::exists(path))
        QSKIP("not on this system");
    const QByteArray expected = readRaw(native(path));
    QVERIFY(!expected.isEmpty());
    // Checks the premise of the test: if the reported size were right, the read below would prove
    // nothing about wrong ones.
    QVERIFY(QFileInfo(path).size() != expected.size());

    const VynFileResult<QByteArray> read = VynFileContents::read(path);
    QVERIFY(read.ok());
    QCOMPARE(read.value(), expected);
}

void TstVynFileContents::textOf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maximumLength");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("text");
    const int most = VynFileContents::maximumTextLength;
    // The lengths are given because QByteArray would otherwise end a literal at its first zero
    // byte; here that would leave just "ab".
    QTest::newRow("cut at the first zero byte") << QByteArray("ab\0c\0d", 6) << most << true << "ab";
    QTest::newRow("zero byte first") << QByteArray("\0ab", 3) << most << true << "";
    QTest::newRow("no zero byte") << QByteArray("h\xc3\xa9") << most << true
                                  << QString::fromUtf8("h\xc3\xa9");
    QTest::newRow("empty") << QByteArray() << most << true << "";
    QTest::newRow("as long as the limit") << QByteArray("abcde") << 5 << true << "abcde";
    // Text above the limit is refused, not cut. The empty last column is a filler, since textOf
    // compares the text just when `fits` is true.
    QTest::newRow("one character too long") << QByteArray("abcdef") << 5 << false << "";
    // The limit counts characters of the QString, not bytes: 2 + 2 + 3 = 7 bytes make three
    // characters, which fit a limit of 3.
    QTest::newRow("more bytes than the limit, few enough characters")
        << QByteArray("\xc3\xa9\xc3\xa9\xe2\x82\xac") << 3 << true << QStringLiteral("\u00e9\u00e9\u20ac");
    QTest::newRow("too long before the first zero byte") << QByteArray("abcdef\0", 7) << 5 << false
                                                         << "";
    // Nine bytes are above the limit of 5, but the first zero byte leaves three, so the length has
    // to be judged after the cut.
    QTest::newRow("too long bytes cut to fit by a zero byte") << QByteArray("abc\0defgh", 9) << 5
                                                              << true << "abc";
    // Decoded in pieces of 16 MiB, whose ends fall inside characters of three bytes.
    const int euros = 6 * 1000 * 1000;
    // Six million characters are 18,000,000 bytes, more than one piece of 16,777,216. That number
    // leaves a remainder of 1 when divided by 3, so the first piece ends one byte into a
    // character.
    QByteArray threeByteText;
    for (int i = 0; i < euros; ++i)
        threeByteText += "\xe2\x82\xac";
    QTest::newRow("pieces split no character") << threeByteText << euros << true
                                               << QString(euros, QChar(0x20ac));
    QTest::newRow("pieces of text one character too long") << threeByteText << euros - 1 << false
                                                           << "";
    const QByteArray byteOrderMark("\xef\xbb\xbf");
    QTest::newRow("the byte-order mark that begins the text goes") << byteOrderMark + "ab" << most
                                                                  << true << "ab";
    const int piece = 16 * 1024 * 1024;
    // The mark takes the first three bytes of the second piece. A decoder started afresh for each
    // piece would drop it as a byte-order mark; it has to stay, which makes piece + 2 characters,
    // exactly the limit.
    QTest::newRow("one that begins a later piece is text")
        << QByteArray(piece, 'a') + byteOrderMark + "b" << piece + 2 << true
        << QString(piece, QLatin1Char('a')) + QChar(0xFEFF) + QLatin1Char('b');
}

void TstVynFileContents::textOf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maximumLength);
    QFETCH(bool, fits);
    const std::optional<QString> text = VynFileContents::textOf(bytes, maximumLength);
    // Checked before the text is used, because `text` must not be dereferenced when it holds
    // nothing.
    QCOMPARE(text.has_value(), fits);
    if (fits)
        QTEST(*text, "text");
}

// A read reports its pieces and, cancelled after the first, fails without reading the rest.
void TstVynFileContents::readReportsAndStopsWhenCancelled()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    // Large enough for several reports: the whole read is expected to make three, so a
    // cancellation at the first leaves something unread. The count below depends on this size.
    const QByteArray contents = patternOf(40 << 20);
    QVERIFY(writeRaw(native(path), contents));

    VynProgressProbe whole;
    const VynFileResult<QByteArray> read = VynFileContents::read(path, &whole);
    QVERIFY(read.ok());
    QCOMPARE(read.value(), contents);
    QCOMPARE(whole.reports.size(), 3);
    // The last report has the bytes done equal to the total.
    QCOMPARE(whole.last(), qMakePair(qint64(contents.size()), qint64(contents.size())));

    // The argument is the number of the report at which the probe cancels.
    VynProgressProbe cancelled(1);
    const VynFileResult<QByteArray> stopped = VynFileContents::read(path, &cancelled);
    QVERIFY(!stopped.ok());
    QCOMPARE(stopped.failure().reason, Reason::Cancelled);
    // No further report may follow the one that cancelled.
    QCOMPARE(cancelled.reports.size(), 1);
}

QTEST_GUILESS_MAIN(TstVynFileContents)
#include "tst_vynfilecontents.moc"
