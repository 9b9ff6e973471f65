#include "vynfilecontents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes that differ from one position to the next, so that a piece out of place shows.
QByteArray patternOf(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entriesOf(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// Lowers the file size limit of the process for its lifetime; a write beyond it fails with EFBIG
// instead of ending the process, because SIGXFSZ is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

}  // namespace

class TstVynFileContents : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteKeepsEarlierContents_data();
    void failedWriteKeepsEarlierContents();
    void writeKeepsPermissions();
    void writeGoesThroughLink();
    void writesDirectlyWhereNoTemporaryFileFits();
    void createsParentDirectories();
    void writesEveryPiece_data();
    void writesEveryPiece();
    void readFailures_data();
    void readFailures();
    void readsToTheEnd_data();
    void readsToTheEnd();
    void readsFilesWithMisreportedSizes_data();
    void readsFilesWithMisreportedSizes();
    void textOf_data();
    void textOf();
};

void TstVynFileContents::failedWriteKeepsEarlierContents_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("existing file keeps its contents") << true;
    QTest::newRow("missing file is not created") << false;
}

void TstVynFileContents::failedWriteKeepsEarlierContents()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    const QByteArray earlier("earlier contents");
    if (existing)
        QVERIFY(VynFileContents::write(path, earlier));

    bool written = true;
    {
        const FileSizeLimit limit(4096);
        written = VynFileContents::write(path, QByteArray(64 * 1024, 'x'));
        QVERIFY(VynFileContents::write(dir.filePath(QStringLiteral("small.txt")), "fits"));
    }
    QVERIFY(!written);
    QCOMPARE(entriesOf(dir.path()),
             existing ? QStringList({QStringLiteral("small.txt"), QStringLiteral("target.txt")})
                      : QStringList{QStringLiteral("small.txt")});
    if (existing)
        QCOMPARE(contentsOf(path), earlier);
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("small.txt"))), QByteArray("fits"));
}

void TstVynFileContents::writeKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("private.txt"));
    QVERIFY(VynFileContents::write(path, "old"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));

    QVERIFY(VynFileContents::write(path, "new"));
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, permissions);
}

void TstVynFileContents::writeGoesThroughLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/target.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    QVERIFY(VynFileContents::write(target, "old"));
    QVERIFY(QFile::link(target, link));

    QVERIFY(VynFileContents::write(link, "new"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(target), QByteArray("new"));
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("elsewhere"))),
             QStringList{QStringLiteral("target.txt")});
}

void TstVynFileContents::writesDirectlyWhereNoTemporaryFileFits()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sealed"));
    const QString path = folder + QStringLiteral("/file.txt");
    QVERIFY(VynFileContents::write(path, "old contents"));
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray fileName = QFile::encodeName(path);

    // A directory that takes no new entries from us, holding a file that we may write. Root may
    // create files anywhere, so as root the write runs as the unprivileged user nobody, who owns
    // the file but not the directory.
    const bool asRoot = geteuid() == 0;
    const uid_t nobody = 65534;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(folderName.constData(), 0555), 0);
    if (asRoot)
        QCOMPARE(::chown(fileName.constData(), nobody, nobody), 0);
    if (asRoot)
        QCOMPARE(::seteuid(nobody), 0);
    const bool written = VynFileContents::write(path, "new");
    if (asRoot)
        QCOMPARE(::seteuid(0), 0);
    QCOMPARE(::chmod(folderName.constData(), 0755), 0);

    QVERIFY(written);
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("file.txt")});
}

void TstVynFileContents::createsParentDirectories()
{
    QTemporaryDir dir;
    QVERIFY(VynFileContents::write(dir.filePath(QStringLiteral("a/b/c.txt")), ""));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a/b/c.txt"))).isFile());
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("a/b/c.txt"))).size(), 0);

    // A parent that is a file cannot become a directory.
    QVERIFY(!VynFileContents::write(dir.filePath(QStringLiteral("a/b/c.txt/d.txt")), "x"));
}

void TstVynFileContents::readFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "missing.txt";
    QTest::newRow("directory") << ".";
    QTest::newRow("read error after a successful open") << "/proc/self/mem";
}

void TstVynFileContents::readFailures()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    QVERIFY(!VynFileContents::read(QDir(dir.path()).filePath(path)).has_value());
}

void TstVynFileContents::writesEveryPiece_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("exactly one piece of 8 MiB") << 8 * 1024 * 1024;
    QTest::newRow("several pieces and a short last one") << 3 * 8 * 1024 * 1024 + 4097;
}

void TstVynFileContents::writesEveryPiece()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.bin"));
    QVERIFY(VynFileContents::write(path, QByteArray("earlier, longer contents")));
    const QByteArray bytes = patternOf(size);
    QVERIFY(VynFileContents::write(path, bytes));
    QCOMPARE(contentsOf(path), bytes);
}

void TstVynFileContents::readsToTheEnd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("expectedSize");
    QTest::newRow("size as looked up") << 100 << qint64(100);
    QTest::newRow("grown since its size was taken") << 100 << qint64(10);
    QTest::newRow("shrunk since its size was taken") << 100 << qint64(1000);
    QTest::newRow("no size reported") << 100 << qint64(0);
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
    QVERIFY(VynFileContents::write(path, bytes));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const std::optional<QByteArray> read = VynFileContents::read(file, expectedSize);
    QVERIFY(read.has_value());
    QCOMPARE(read->size(), size);
    QCOMPARE(*read, bytes);
    QCOMPARE(VynFileContents::read(path), std::optional<QByteArray>(bytes));
}

void TstVynFileContents::readsFilesWithMisreportedSizes_data()
{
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
    // Read independently of Qt's size handling: plain read() calls until the end.
    QByteArray expected;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        expected.append(buffer, int(n));
    ::close(fd);
    QVERIFY(!expected.isEmpty());
    QVERIFY(QFileInfo(path).size() != expected.size());

    QCOMPARE(VynFileContents::read(path), std::optional<QByteArray>(expected));
}

void TstVynFileContents::textOf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("cut at the first zero byte") << QByteArray("ab\0c\0d", 6) << "ab";
    QTest::newRow("zero byte first") << QByteArray("\0ab", 3) << "";
    QTest::newRow("no zero byte") << QByteArray("h\xc3\xa9") << QString::fromUtf8("h\xc3\xa9");
    QTest::newRow("empty") << QByteArray() << "";
}

void TstVynFileContents::textOf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(VynFileContents::textOf(bytes), text);
}

QTEST_GUILESS_MAIN(TstVynFileContents)
#include "tst_vynfilecontents.moc"
