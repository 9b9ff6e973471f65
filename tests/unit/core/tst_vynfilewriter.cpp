/*
 * Checks writing a whole file by its path, which VynFileWriter does in one of two ways: it puts a
 * new file in the place of the old one, or it writes into the file that is there. The tests tell
 * the two apart by the inode number, by a second hard link and by listing the folder for files
 * left behind. Many need the process or the system in a special state, such as another user, a
 * size limit or a small mounted file system. Guard objects hold that state for a scope, and
 * results are mostly checked after it ends.
 */
#include "vynfilewriter.h"
#include "vynfilename.h"

#include "core/vynfilefixture.h"
#include "core/vynprogressprobe.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <csignal>
#include <ctime>
#include <thread>

#include <sys/resource.h>
#include <sys/xattr.h>

using namespace VynFileFixture;
using Reason = VynFileFailure::Reason;

Q_DECLARE_METATYPE(VynFileFailure::Reason)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

QByteArray contentsOf(const QString& path)
{
    return readRaw(native(path));
}

// lstat describes a link itself rather than its target, which the tests for links rely on. If it
// fails, the fields stay zero and no check for a file type holds. The word `struct` is needed
// because a function has the same name.
struct stat statOf(const QString& path)
{
    struct stat info {};
    ::lstat(native(path).constData(), &info);
    return info;
}

// Drops the reason of a failure; tests that compare the reason call VynFileWriter::write
// themselves.
bool written(const QString& path, const QByteArray& bytes)
{
    return !VynFileWriter::write(path, bytes).has_value();
}

const QByteArray earlier("earlier contents");

// The file a write goes to: holding `earlier` when it is `existing`, and with a second name
// "other" in `dir` when `hardLinked`; false when it cannot be made so.
bool makeTarget(const QTemporaryDir& dir, const QString& path, bool existing, bool hardLinked)
{
    // A hard link needs a file to link to, so `hardLinked` without `existing` gives false unless
    // something is at the path already.
    if (existing && !written(path, earlier))
        return false;
    const QByteArray other = native(dir.filePath(QStringLiteral("other")));
    return !hardLinked || ::link(native(path).constData(), other.constData()) == 0;
}

// Lowers the file size limit of the process for its lifetime; SIGXFSZ is ignored meanwhile, so
// that a write beyond it would fail with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit and the old handler are kept before anything is changed, for the
        // destructor to put back.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler: the other way round, a write in between
        // could end the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

}  // namespace

class TstVynFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteKeepsEarlierContents_data();
    void failedWriteKeepsEarlierContents();
    void keepsWhatTheTargetIs_data();
    void keepsWhatTheTargetIs();
    void pipeWithoutReaderFailsAtOnce();
    void keepsOwnersItCannotGiveAway();
    void writesDirectlyWhereNoTemporaryFileFits();
    void writeInPlaceChecksTheSpaceFirst();
    void writeFailures_data();
    void writeFailures();
    void writeGoesThroughLinks();
    void writesNamesThatAreNotUtf8();
    void createsParentDirectories();
    void writesEveryPiece_data();
    void writesEveryPiece();
    void keepsAccessListsAndAttributes_data();
    void keepsAccessListsAndAttributes();
    void writesKernelFilesInPlace_data();
    void writesKernelFilesInPlace();
    void cancelledWriteIsWholeOrNotBegun_data();
    void cancelledWriteIsWholeOrNotBegun();
    void reportsTheBytesWritten();
};

void TstVynFileWriter::failedWriteKeepsEarlierContents_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("hardLinked");
    QTest::newRow("existing file keeps its contents") << true << false;
    QTest::newRow("missing file is not created") << false << false;
    QTest::newRow("file written in place is not touched") << true << true;
}

void TstVynFileWriter::failedWriteKeepsEarlierContents()
{
    QFETCH(bool, existing);
    QFETCH(bool, hardLinked);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    QVERIFY(makeTarget(dir, path, existing, hardLinked));

    std::optional<VynFileFailure> failure;
    {
        // Holds for the whole process, so the scope is kept to the two writes. 64 KiB is beyond
        // the limit of 4096 bytes; the second write, of four bytes, shows that the limit alone
        // does not stop a write that fits.
        const FileSizeLimit limit(4096);
        failure = VynFileWriter::write(path, QByteArray(64 * 1024, 'x'));
        QVERIFY(written(dir.filePath(QStringLiteral("small.txt")), "fits"));
    }
    QVERIFY(failure.has_value());
    QCOMPARE(failure->reason, Reason::TooLarge);
    // Listed in name order: other, small.txt, target.txt. A temporary file left by the failed
    // write would show as one more entry.
    QStringList expected{QStringLiteral("small.txt")};
    if (existing)
        expected.append(QStringLiteral("target.txt"));
    if (hardLinked)
        expected.prepend(QStringLiteral("other"));
    QCOMPARE(allEntries(dir.path()), expected);
    // In the row with a hard link there is no temporary file to throw away, so the old contents
    // survive only if the write is refused before the file is emptied.
    if (existing)
        QCOMPARE(contentsOf(path), earlier);
}

void TstVynFileWriter::keepsWhatTheTargetIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sameInode");  // written in place rather than replaced
    QTest::newRow("a file with one name is replaced as a whole") << "file" << false;
    QTest::newRow("a file with another hard link is written in place") << "hard link" << true;
    QTest::newRow("a named pipe stays a pipe") << "fifo" << true;
    QTest::newRow("a device stays a device") << "/dev/null" << true;
}

void TstVynFileWriter::keepsWhatTheTargetIs()
{
    QFETCH(QString, kind);
    QFETCH(bool, sameInode);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("target"));
    const QString other = dir.filePath(QStringLiteral("other"));
    if (kind.startsWith(QLatin1Char('/'))) {
        path = kind;
    } else if (kind == QLatin1String("fifo")) {
        makeFifo(path);
    } else {
        // Longer than the new contents, so a write in place that did not shorten the file would
        // leave a tail. The mode 0640 is there to be kept by a replacement.
        QVERIFY(writeRaw(native(path), "old contents, longer than the new ones", 0640));
        if (kind == QLatin1String("hard link"))
            QCOMPARE(::link(native(path).constData(), native(other).constData()), 0);
    }
    // Taken once the target is complete, to be compared with its mode and inode after the write.
    const struct stat before = statOf(path);

    // A pipe needs a reader to take the data. The reader sees the end of the data once the
    // test's own writer, which keeps the pipe open until then, has gone too.
    QByteArray readBack;
    std::thread reader;
    int keepOpen = -1;
    if (kind == QLatin1String("fifo")) {
        // The reading end comes first and does not wait for a writer; the writing end then opens
        // at once because there is a reader. Clearing the flags afterwards makes the thread's
        // reads wait for data.
        const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        keepOpen = ::open(native(path).constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0 && keepOpen >= 0);
        ::fcntl(fd, F_SETFL, 0);
        // The thread owns `fd` and fills `readBack`, which the test may touch only after the join.
        // Its loop ends when a read gives 0, that is, when the last writer has closed the pipe.
        reader = std::thread([fd, &readBack] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                readBack.append(buffer, int(n));
            ::close(fd);
        });
    }
    // The result is kept and checked after the join. A failed QVERIFY here would return with the
    // thread still joinable, and destroying it would end the process.
    const bool ok = written(path, "new");
    if (reader.joinable()) {
        ::close(keepOpen);
        // `keepOpen` has to be closed before this, or the reader would see no end and the join
        // would wait for ever.
        reader.join();
    }
    QVERIFY(ok);

    const struct stat after = statOf(path);
    // The mode includes the file type, so this also shows that a pipe is still a pipe and a device
    // a device.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino == before.st_ino, sameInode);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(readBack, QByteArray("new"));
    // Pipes and devices are left out, since they do not give back what was written as a file does.
    if (S_ISREG(after.st_mode))
        QCOMPARE(contentsOf(path), QByteArray("new"));
    if (kind == QLatin1String("hard link")) {
        QCOMPARE(contentsOf(other), QByteArray("new"));
        // A replacement would have left `other` as the only name of the old file, with the old
        // contents.
        QCOMPARE(after.st_nlink, nlink_t(2));
    }
}

// The pipe is not blocked on: a writer that found no reader fails at once and leaves it a pipe.
void TstVynFileWriter::pipeWithoutReaderFailsAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fifo"));
    makeFifo(path);
    const std::optional<VynFileFailure> failure = VynFileWriter::write(path, "nobody reads");
    QVERIFY(failure.has_value());
    // A pipe nobody reads counts as a target that is no regular file, not as an input or output
    // error.
    QCOMPARE(failure->reason, Reason::NotRegular);
    QVERIFY(S_ISFIFO(statOf(path).st_mode));
}

// As root the temporary file takes any owner, so the file is replaced and keeps its owner; a user
// who may write another user's file cannot give that owner away, so it is written in place.
void TstVynFileWriter::keepsOwnersItCannotGiveAway()
{
    if (!runsAsRoot())
        QSKIP("needs root, to make a file that belongs to another user");
    QTemporaryDir dir;
    // Any user may make files in this folder, so a missing temporary file cannot be the reason for
    // the write in place below: it is the owner that decides.
    QCOMPARE(::chmod(native(dir.path()).constData(), 0777), 0);
    const QString nobodys = dir.filePath(QStringLiteral("nobodys"));
    const QString roots = dir.filePath(QStringLiteral("roots"));
    QVERIFY(writeRaw(native(nobodys), "old", 0644));
    QCOMPARE(::chown(native(nobodys).constData(), nobody, nobody), 0);
    QVERIFY(writeRaw(native(roots), "old", 0666));
    // Set again because the process's umask can take bits off a mode given when a file is made,
    // and nobody needs the write bit for others.
    QCOMPARE(::fchmodat(AT_FDCWD, native(roots).constData(), 0666, 0), 0);
    const struct stat rootsBefore = statOf(roots);

    // A file made by root would belong to root, so owner and group have to be given to the
    // replacement; the mode has to be the old one too.
    QVERIFY(written(nobodys, "by root"));
    QCOMPARE(statOf(nobodys).st_uid, nobody);
    QCOMPARE(statOf(nobodys).st_gid, gid_t(nobody));
    QCOMPARE(statOf(nobodys).st_mode & 07777, mode_t(0644));
    bool ok = false;
    {
        // The scope ends the switch before the checks, which then run as root again.
        const EffectiveUser user(nobody);
        QVERIFY(user.switched());
        ok = written(roots, "by nobody");
    }
    QVERIFY(ok);
    QCOMPARE(contentsOf(roots), QByteArray("by nobody"));
    QCOMPARE(statOf(roots).st_uid, uid_t(0));
    // The same inode shows that the file was written in place; a replacement made by nobody would
    // have had another, and another owner.
    QCOMPARE(statOf(roots).st_ino, rootsBefore.st_ino);
    QCOMPARE(allEntries(dir.path()), QStringList({QStringLiteral("nobodys"),
                                                  QStringLiteral("roots")}));
}

void TstVynFileWriter::writesDirectlyWhereNoTemporaryFileFits()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sealed"));
    const QString path = folder + QStringLiteral("/file.txt");
    // This write makes the folder `sealed` as well, so it has to come before the folder is closed
    // to new entries.
    QVERIFY(written(path, "old contents"));

    // A directory that takes no new entries from us, holding a file that we may write. Root may
    // create files anywhere, so as root the write runs as the unprivileged user nobody, who owns
    // the file but not the directory.
    QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
    // Mode 0555 takes the write bit from everyone, its owner included, so no temporary file can be
    // made here, while the file's own mode still lets its owner write.
    QCOMPARE(::chmod(native(folder).constData(), 0555), 0);
    if (runsAsRoot())
        QCOMPARE(::chown(native(path).constData(), nobody, nobody), 0);
    bool ok = false;
    {
        const EffectiveUser user(nobody);
        ok = written(path, "new");
    }
    // Given back before the checks: one that failed would leave the function, and without write
    // permission QTemporaryDir could not take the file out of the folder.
    QCOMPARE(::chmod(native(folder).constData(), 0755), 0);

    QVERIFY(ok);
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(allEntries(folder), QStringList{QStringLiteral("file.txt")});
}

// A small file system that cannot hold the new contents: the file written in place is left as
// it was instead of being emptied.
void TstVynFileWriter::writeInPlaceChecksTheSpaceFirst()
{
    if (!runsAsRoot())
        QSKIP("needs root, to mount a small file system");
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // Declared after `dir`, so it is destroyed before the temporary folder is removed.
    const Mount small("tmpfs", native(disk), "tmpfs", 0, "size=256k");
    if (!small.mounted())
        QSKIP("cannot mount a file system here");
    const QString path = disk + QStringLiteral("/file.txt");
    QVERIFY(writeRaw(native(path), "earlier contents"));
    // The second name is what makes the writer write in place.
    QCOMPARE(::link(native(path).constData(), native(disk + QStringLiteral("/other")).constData()),
             0);

    // 1 MiB cannot fit in 256 KiB, whatever the file gives up, so the lack of space has to be
    // found before the old contents go.
    const std::optional<VynFileFailure> failure =
        VynFileWriter::write(path, QByteArray(1024 * 1024, 'x'));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->reason, Reason::NoSpace);
    QCOMPARE(contentsOf(path), QByteArray("earlier contents"));
    // The length of "earlier contents"; a file extended for the new data and not set back would be
    // larger.
    QCOMPARE(statOf(path).st_size, off_t(16));
    // Shows that the file still takes a write that fits; the other name shows the new contents, so
    // it was again written in place.
    QVERIFY(written(path, "later"));
    QCOMPARE(contentsOf(disk + QStringLiteral("/other")), QByteArray("later"));
}

void TstVynFileWriter::writeFailures_data()
{
    // A `kind` that begins with a slash is the path itself; the others are keywords for
    // writeFailures.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("NUL in the path creates nothing") << "nul" << Reason::NotFound;
    QTest::newRow("unpaired surrogate in the path") << "surrogate" << Reason::NotFound;
    QTest::newRow("a directory") << "directory" << Reason::IsDirectory;
    // The path names a folder by its form, even though nothing exists there, and is refused
    // without making one.
    QTest::newRow("a path ending in a slash") << "slash" << Reason::IsDirectory;
    QTest::newRow("a path ending in /., its folders not made") << "dot" << Reason::IsDirectory;
    QTest::newRow("a path ending in /..") << "dot dot" << Reason::IsDirectory;
    QTest::newRow("a file where a folder must be") << "below file" << Reason::Exists;
    // The device opens like any other and fails each write with ENOSPC, so this is a failure after
    // the open.
    QTest::newRow("a full device") << "/dev/full" << Reason::NoSpace;
    QTest::newRow("a read-only file") << "read-only" << Reason::Permission;
    // Run as root, this row shows that the writer looks at the file's mode itself, because the
    // system would allow the write.
    QTest::newRow("a read-only file, whoever runs") << "read-only, own user" << Reason::Permission;
}

void TstVynFileWriter::writeFailures()
{
    QFETCH(QString, kind);
    QFETCH(Reason, reason);
    QTemporaryDir dir;
    // Nobody could put a new file over the read-only one in a folder this open, so the row "a
    // read-only file" fails on the file's mode and not on the folder's.
    QCOMPARE(::chmod(native(dir.path()).constData(), 0777), 0);
    QVERIFY(writeRaw(native(dir.filePath(QStringLiteral("file"))), "kept", 0444));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    QString path;
    // Apart from /dev/full, the paths lie in the folder, so the listings at the end see whatever a
    // failed write made. For "nul", a path cut at the NUL would have made out/x.sh.
    if (kind.startsWith(QLatin1Char('/')))
        path = kind;
    else if (kind == QLatin1String("nul"))
        path = dir.filePath(QStringLiteral("out/x.sh")) + QChar(0) + QStringLiteral(".txt");
    else if (kind == QLatin1String("surrogate"))
        path = dir.filePath(QStringLiteral("out/x")) + QChar(0xdc00);
    else if (kind == QLatin1String("directory"))
        path = dir.filePath(QStringLiteral("out"));
    else if (kind == QLatin1String("slash"))
        path = dir.filePath(QStringLiteral("out/new/"));
    else if (kind == QLatin1String("dot"))
        path = dir.filePath(QStringLiteral("out/made/sub/."));
    else if (kind == QLatin1String("dot dot"))
        path = dir.filePath(QStringLiteral("out/made/.."));
    else if (kind == QLatin1String("below file"))
        path = dir.filePath(QStringLiteral("file/inner/x.txt"));
    else if (kind.startsWith(QLatin1String("read-only")))
        path = dir.filePath(QStringLiteral("file"));

    // Kept outside the scope, so that the checks run as the first user again.
    std::optional<VynFileFailure> failure;
    {
        // The system lets root write a read-only file; the writer does not.
        const EffectiveUser user(kind == QLatin1String("read-only") ? nobody : ::geteuid());
        failure = VynFileWriter::write(path, "new");
    }
    QVERIFY(failure.has_value());
    QCOMPARE(failure->reason, reason);
    QCOMPARE(allEntries(dir.path()), QStringList({QStringLiteral("file"), QStringLiteral("out")}));
    // The folder `out` stays empty in every row: a path that is refused must not have had its
    // parent folders made first, such as out/made/sub for the path ending in "/.".
    QCOMPARE(allEntries(dir.filePath(QStringLiteral("out"))), QStringList());
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("file"))), QByteArray("kept"));
}

void TstVynFileWriter::writeGoesThroughLinks()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/target.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    const QString chain = dir.filePath(QStringLiteral("chain.txt"));
    QVERIFY(written(target, "old"));
    QVERIFY(QFile::link(target, link));
    // A relative target is resolved from the folder of the link, so chain.txt leads to link.txt
    // and on to the file in `elsewhere`.
    QVERIFY(QFile::link(QStringLiteral("link.txt"), chain));

    // The file at the end of the chain is the one replaced. A replacement at the path as given
    // would have put a regular file in the place of the link.
    QVERIFY(written(chain, "new"));
    QVERIFY(S_ISLNK(statOf(link).st_mode));
    QVERIFY(S_ISLNK(statOf(chain).st_mode));
    QCOMPARE(contentsOf(target), QByteArray("new"));
    // A temporary file left beside the real target, rather than beside the link, would show here.
    QCOMPARE(allEntries(dir.filePath(QStringLiteral("elsewhere"))),
             QStringList{QStringLiteral("target.txt")});

    // A link to a file not made yet makes it where the link points.
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    // The target is relative to the link's folder; taken from the working directory, the file
    // would be made somewhere else.
    QVERIFY(QFile::link(QStringLiteral("elsewhere/made.txt"), dangling));
    QVERIFY(written(dangling, "made"));
    QVERIFY(S_ISLNK(statOf(dangling).st_mode));
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("elsewhere/made.txt"))), QByteArray("made"));
}

void TstVynFileWriter::writesNamesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray folder = native(dir.path()) + "/dir\xff";
    const QString path = VynFileName::fromBytes(folder + "/caf\xe9");
    // The folder does not exist yet, so its name, which is no UTF-8 either, has to be turned into
    // the right bytes for making it as well.
    QVERIFY(written(path, "latin"));
    QCOMPARE(readRaw(folder + "/caf\xe9"), QByteArray("latin"));
    QCOMPARE(rawEntries(folder), QList<QByteArray>{QByteArrayLiteral("caf\xe9")});
    // Both are removed by their bytes, as QTemporaryDir cannot name them, and the file goes first
    // because rmdir takes only an empty folder.
    QCOMPARE(::unlink((folder + "/caf\xe9").constData()), 0);
    QCOMPARE(::rmdir(folder.constData()), 0);
}

void TstVynFileWriter::createsParentDirectories()
{
    QTemporaryDir dir;
    QVERIFY(written(dir.filePath(QStringLiteral("a/b/c.txt")), ""));
    // Writing no bytes still has to make the file.
    QVERIFY(S_ISREG(statOf(dir.filePath(QStringLiteral("a/b/c.txt"))).st_mode));
    QCOMPARE(statOf(dir.filePath(QStringLiteral("a/b/c.txt"))).st_size, off_t(0));
}

void TstVynFileWriter::writesEveryPiece_data()
{
    // With pieces of 8 MiB these sizes give no piece at all, one full piece with nothing after it,
    // and three full pieces with a fourth of 4097 bytes.
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("exactly one piece of 8 MiB") << 8 * 1024 * 1024;
    QTest::newRow("several pieces and a short last one") << 3 * 8 * 1024 * 1024 + 4097;
}

void TstVynFileWriter::writesEveryPiece()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.bin"));
    const QString linked = dir.filePath(QStringLiteral("linked.bin"));
    const QByteArray bytes = patternOf(size);
    // Gives the row "empty" something to get rid of: the file has to end up with no bytes, not
    // with the old ones.
    QVERIFY(written(path, QByteArray("earlier, longer contents")));
    QVERIFY(written(path, bytes));
    QCOMPARE(contentsOf(path), bytes);
    // The same in place.
    QVERIFY(written(linked, QByteArray("earlier, longer contents")));
    // Linked between the two writes, so the first makes the file and the second has to go in
    // place.
    QCOMPARE(::link(native(linked).constData(), native(linked + QStringLiteral(".2")).constData()),
             0);
    QVERIFY(written(linked, bytes));
    QCOMPARE(contentsOf(linked), bytes);
}

namespace {

// An access control list in the form the system keeps it as the attribute
// "system.posix_acl_access": a version, then (tag, permissions, id) entries in tag order.
QByteArray accessList(std::initializer_list<std::array<quint32, 3>> entries)
{
    QByteArray list;
    // Appends the lowest `size` bytes of the value, lowest first, as the attribute is stored
    // whatever the machine's byte order: append(6, 2) gives 06 00.
    const auto append = [&list](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            list.append(char((value >> (8 * i)) & 0xff));
    };
    append(2, 4);
    // Eight bytes an entry after the four of the version, so the five entries of the test below
    // make 44 bytes.
    for (const auto& entry : entries) {
        append(entry[0], 2);
        append(entry[1], 2);
        append(entry[2], 4);
    }
    return list;
}

// The tags rise in the order the entries must have. aclNoId goes with the entries that name no
// particular user or group.
constexpr quint32 aclUserObj = 0x01, aclUser = 0x02, aclGroupObj = 0x04, aclMask = 0x10,
                  aclOther = 0x20, aclNoId = 0xffffffff;

// Gives nothing when the attribute is missing, and also when it cannot be read or is longer than
// the buffer, so a comparison with nothing accepts these too.
std::optional<QByteArray> attribute(const QString& path, const char* name)
{
    char value[1024];
    const ssize_t size = ::getxattr(native(path).constData(), name, value, sizeof value);
    return size < 0 ? std::nullopt : std::optional<QByteArray>(QByteArray(value, int(size)));
}

}  // namespace

// The user nobody may read and write the file through its access control list, its group only
// read: the group bits show the list's mask (rw). A replacement that took the mode alone would
// give the group write permission.
void TstVynFileWriter::keepsAccessListsAndAttributes_data()
{
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("folderDefault");
    QTest::newRow("an access control list and an attribute") << true << false;
    // A new file takes over the default list of its folder, so a temporary file would bring a list
    // that the old file did not have; it must not reach the target.
    QTest::newRow("no list in a folder whose default list would give one") << false << true;
}

void TstVynFileWriter::keepsAccessListsAndAttributes()
{
    QFETCH(bool, withList);
    QFETCH(bool, folderDefault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.txt"));
    QVERIFY(writeRaw(native(path), "old", 0640));
    // Each entry is tag, permissions, id, with 6 for read and write and 4 for read.
    const QByteArray list = accessList({{aclUserObj, 6, aclNoId}, {aclUser, 6, nobody},
                                        {aclGroupObj, 4, aclNoId}, {aclMask, 6, aclNoId},
                                        {aclOther, 0, aclNoId}});
    if (withList
        && ::setxattr(native(path).constData(), "system.posix_acl_access", list.constData(),
                      size_t(list.size()), 0) != 0)
        QSKIP("the file system keeps no access control lists here");
    // Set after the file was written: a file made later would have taken over the list, and the
    // row needs one without.
    if (folderDefault
        && ::setxattr(native(dir.path()).constData(), "system.posix_acl_default", list.constData(),
                      size_t(list.size()), 0) != 0)
        QSKIP("the file system keeps no access control lists here");
    if (::setxattr(native(path).constData(), "user.vyn-test", "kept", 4, 0) != 0)
        QSKIP("the file system keeps no extended attributes here");
    // Taken after the list is set, because setting it changes the group bits to those of the mask:
    // 0640 becomes 0660.
    const struct stat before = statOf(path);

    QVERIFY(written(path, "new"));
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(statOf(path).st_mode, before.st_mode);
    // The whole attribute is compared, so the entry for the group has to be 4 still, whatever the
    // mode shows.
    QCOMPARE(attribute(path, "system.posix_acl_access"),
             withList ? std::optional<QByteArray>(list) : std::nullopt);
    QCOMPARE(attribute(path, "user.vyn-test"), std::optional<QByteArray>("kept"));
    QCOMPARE(allEntries(dir.path()), QStringList{QStringLiteral("shared.txt")});
}

// The kernel's files take a write in place; no file can be made beside them, and they have no
// room to reserve. Each is given the value it holds.
void TstVynFileWriter::writesKernelFilesInPlace_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a file of /proc") << "/proc/self/oom_score_adj";
    QTest::newRow("a file of /sys") << "/sys/kernel/mm/ksm/run";
}

void TstVynFileWriter::writesKernelFilesInPlace()
{
    QFETCH(QString, path);
    // The value read is the one written back, so the test leaves the system's settings as they
    // were.
    const QByteArray value = contentsOf(path);
    // readRaw gives this text for a file it cannot read; without the check it would be written as
    // the value.
    if (value == "<unreadable>" || ::access(native(path).constData(), W_OK) != 0)
        QSKIP("the file is not writable here");
    const std::optional<VynFileFailure> failure = VynFileWriter::write(path, value);
    QVERIFY2(!failure, failure ? qPrintable(QString::number(int(failure->reason))) : "");
    QCOMPARE(contentsOf(path), value);
}

// A write cancelled after its first piece: a replacement stops and leaves the file as it was, a
// write in place (a file with another hard link) goes on to its end; one cancelled before it
// begins touches nothing.
void TstVynFileWriter::cancelledWriteIsWholeOrNotBegun_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("hardLinked");
    // `writtenWhole` is the outcome expected after this cancellation; it decides whether the test
    // looks for the new contents or for the failure and the old ones.
    QTest::addColumn<int>("cancelAt");  // the report that cancels; 0: cancelled before the write
    QTest::addColumn<bool>("writtenWhole");
    QTest::newRow("new file, not created") << false << false << 1 << false;
    QTest::newRow("replaced file, kept as it was") << true << false << 1 << false;
    // Stopping here would leave a file that is part new and part old, so once begun the write runs
    // to its end and reports success.
    QTest::newRow("file written in place, once begun, written whole") << true << true << 1 << true;
    QTest::newRow("file written in place, cancelled before, untouched") << true << true << 0
                                                                         << false;
}

void TstVynFileWriter::cancelledWriteIsWholeOrNotBegun()
{
    QFETCH(bool, existing);
    QFETCH(bool, hardLinked);
    QFETCH(int, cancelAt);
    QFETCH(bool, writtenWhole);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.bin"));
    QVERIFY(makeTarget(dir, path, existing, hardLinked));
    VynProgressProbe progress(cancelAt);
    // A probe made with 0 cancels at no report, so it is cancelled by hand before the write
    // starts.
    if (cancelAt == 0)
        progress.cancel();
    // 20 MiB in pieces of 8 MiB are 8, 8 and 4, so the report of the first piece comes while most
    // of the data is still to be written.
    const QByteArray contents = patternOf(20 << 20);  // three pieces

    const std::optional<VynFileFailure> failure = VynFileWriter::write(path, contents, &progress);
    if (writtenWhole) {
        QVERIFY(!failure.has_value());
        QCOMPARE(contentsOf(path), contents);
    } else {
        QVERIFY(failure.has_value());
        QCOMPARE(failure->reason, Reason::Cancelled);
        // A new file that was cancelled must not exist, and one that was there must not be gone.
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(contentsOf(path), earlier);
    }
    // In name order, "other" before "target.bin"; a temporary file left by the cancelled
    // replacement would be one entry too many.
    QStringList expected;
    if (hardLinked)
        expected.append(QStringLiteral("other"));
    if (existing || writtenWhole)
        expected.append(QStringLiteral("target.bin"));
    QCOMPARE(allEntries(dir.path()), expected);
}

void TstVynFileWriter::reportsTheBytesWritten()
{
    QTemporaryDir dir;
    VynProgressProbe progress;
    const QByteArray contents = patternOf(20 << 20);
    QVERIFY(!VynFileWriter::write(dir.filePath(QStringLiteral("new.bin")), contents, &progress));
    // One report for each piece, and the last has the bytes written equal to the total. A change
    // of the contents' size or of the piece size changes this count.
    QCOMPARE(progress.reports.size(), 3);
    QCOMPARE(progress.last(), qMakePair(qint64(contents.size()), qint64(contents.size())));
}

QTEST_GUILESS_MAIN(TstVynFileWriter)
#include "tst_vynfilewriter.moc"
