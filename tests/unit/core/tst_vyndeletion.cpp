#include "vyndeletion.h"
#include "vynfilename.h"

#include "core/vynfilefixture.h"
#include "core/vynprogressprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace VynFileFixture;

namespace {

// Marks a file immutable, which stops its removal even for root. The mark is cleared again on
// destruction so that the temporary directory can be cleaned up.
class ImmutableFlag
{
public:
    explicit ImmutableFlag(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        m_set = setFlag(true);
    }
    ~ImmutableFlag()
    {
        if (m_set)
            setFlag(false);
    }
    bool isSet() const { return m_set; }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QByteArray m_path;
    bool m_set = false;
};

// Marks the directory `watched` so that whoever opens it waits until `onOpen` has run; the
// walk of a deletion then meets the tree as `onOpen` left it. Needs root; false where the system
// offers no such marks.
class OpenInterceptor
{
public:
    OpenInterceptor(const QString& watched, std::function<void()> onOpen)
        : m_fd(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY))
    {
        m_active = m_fd >= 0
            && ::fanotify_mark(m_fd, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_ONDIR, AT_FDCWD,
                               native(watched).constData())
                == 0;
        if (m_active)
            m_listener = std::thread([this, onOpen] { answerOneOpen(onOpen); });
    }
    ~OpenInterceptor()
    {
        if (m_listener.joinable())
            m_listener.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool active() const { return m_active; }
    bool intercepted() const { return m_intercepted; }

private:
    // Waits a few seconds at most, so that a walk that never opens the directory cannot hang.
    void answerOneOpen(const std::function<void()>& onOpen)
    {
        pollfd ready{m_fd, POLLIN, 0};
        if (::poll(&ready, 1, 5000) != 1)
            return;
        fanotify_event_metadata event{};
        if (::read(m_fd, &event, sizeof event) != ssize_t(sizeof event))
            return;
        onOpen();
        m_intercepted = true;
        const fanotify_response response{event.fd, FAN_ALLOW};
        ::write(m_fd, &response, sizeof response);
        ::close(event.fd);
    }

    int m_fd;
    bool m_active = false;
    bool m_intercepted = false;
    std::thread m_listener;
};

// A chain of `depth` folders named "d" below the new folder `path`, with a file at the bottom. Made
// through open folders, as no path reaches that deep.
bool makeDeepTree(const QByteArray& path, int depth)
{
    if (::mkdir(path.constData(), 0755) != 0)
        return false;
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0 && level < depth; ++level) {
        const int below = ::mkdirat(fd, "d", 0755) == 0
            ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
            : -1;
        ::close(fd);
        fd = below;
    }
    const int file = fd < 0 ? -1 : ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    if (file < 0)
        return false;
    ::close(file);
    return true;
}

// Lowers the process's limit of open files for as long as it lives.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t limit)
    {
        m_set = ::getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        m_set = m_set && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

}  // namespace

class TstVynDeletion : public QObject
{
    Q_OBJECT

private slots:
    void removesTreeWithoutFollowingLinks();
    void removesTreeFarDeeperThanTheOpenFileLimit();
    void topLevel_data();
    void topLevel();
    void stopsAtFirstFailure_data();
    void stopsAtFirstFailure();
    void staysInsideTheTarget_data();
    void staysInsideTheTarget();
    void removesNamesThatAreNotUtf8();
    void neverEntersAnotherMount_data();
    void neverEntersAnotherMount();
    void neverFollowsALinkSwappedInDuringTheWalk();
    void neverClimbsIntoAnotherFolder();
    void refusesTheRootDirectory();
    void reportsAndStopsWhenCancelled();
};

void TstVynDeletion::removesTreeWithoutFollowingLinks()
{
    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    touch(tree + QStringLiteral("/sub/inner/deep.txt"));
    touch(tree + QStringLiteral("/sub/.hidden"));
    touch(tree + QStringLiteral("/.hidden"));
    touch(tree + QStringLiteral("/file.txt"));
    touch(root.filePath(QStringLiteral("outside/keep.txt")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")),
                        tree + QStringLiteral("/sub/dirlink")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside/keep.txt")),
                        tree + QStringLiteral("/filelink")));
    QVERIFY(
        QFile::link(root.filePath(QStringLiteral("nowhere")), tree + QStringLiteral("/dangling")));

    QVERIFY(VynDeletion::removePath(tree));
    QVERIFY(!QFileInfo(tree).exists());
    QCOMPARE(allEntries(root.path()), QStringList{QStringLiteral("outside")});
    QCOMPARE(allEntries(root.filePath(QStringLiteral("outside"))),
             QStringList{QStringLiteral("keep.txt")});
}

// Deep enough to exhaust the stack of a walk that recurses per level; with 64 open files, a walk
// that holds a descriptor per level would stop near the top.
void TstVynDeletion::removesTreeFarDeeperThanTheOpenFileLimit()
{
    QTemporaryDir root;
    QVERIFY(makeDeepTree(native(root.filePath(QStringLiteral("tree"))), 20000));
    touch(root.filePath(QStringLiteral("keep.txt")));
    {
        const OpenFileLimit limit(64);
        QVERIFY(limit.isSet());
        QVERIFY(VynDeletion::removePath(root.filePath(QStringLiteral("tree"))));
    }
    QCOMPARE(allEntries(root.path()), QStringList{QStringLiteral("keep.txt")});
}

void TstVynDeletion::topLevel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("missing path fails")
        << "missing" << false << QStringList{QStringLiteral("target")};
    QTest::newRow("file is removed") << "file" << true << QStringList{QStringLiteral("target")};
    QTest::newRow("link to a directory is removed, its target stays")
        << "dirlink" << true << QStringList{QStringLiteral("target")};
    QTest::newRow("dangling link does not exist")
        << "dangling" << false << QStringList{QStringLiteral("path"), QStringLiteral("target")};
    QTest::newRow("named pipe is no file or directory")
        << "fifo" << false << QStringList{QStringLiteral("path"), QStringLiteral("target")};
}

void TstVynDeletion::topLevel()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);

    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("path"));
    touch(root.filePath(QStringLiteral("target/keep.txt")));
    if (kind == QStringLiteral("file"))
        touch(path);
    else if (kind == QStringLiteral("dirlink"))
        QVERIFY(QFile::link(root.filePath(QStringLiteral("target")), path));
    else if (kind == QStringLiteral("dangling"))
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), path));
    else if (kind == QStringLiteral("fifo"))
        makeFifo(path);

    QCOMPARE(VynDeletion::removePath(path), result);
    QCOMPARE(allEntries(root.path()), remaining);
    QCOMPARE(allEntries(root.filePath(QStringLiteral("target"))),
             QStringList{QStringLiteral("keep.txt")});
}

void TstVynDeletion::stopsAtFirstFailure_data()
{
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QStringList>("remaining");

    // A directory blocks when it holds a named pipe (passed over, so the directory stays); a
    // file blocks when it is immutable.
    QTest::newRow("first directory blocks everything after it")
        << QStringList{QStringLiteral("d1"), QStringLiteral("d2")}
        << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")} << "d1"
        << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("d1"),
                       QStringLiteral("d2")};
    QTest::newRow("directories go before files that sort first")
        << QStringList{QStringLiteral("m1"), QStringLiteral("m2")}
        << QStringList{QStringLiteral("a.txt")} << "m2"
        << QStringList{QStringLiteral("a.txt"), QStringLiteral("m2")};
    QTest::newRow("second file blocks after subdirectories and first file")
        << QStringList{QStringLiteral("sub")}
        << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}
        << "b.txt" << QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    QTest::newRow("hidden files in name order")
        << QStringList{}
        << QStringList{QStringLiteral(".a"), QStringLiteral("b"), QStringLiteral("c")} << "b"
        << QStringList{QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("capitals before lower case")
        << QStringList{} << QStringList{QStringLiteral("a.txt"), QStringLiteral("B.txt")} << "B.txt"
        << QStringList{QStringLiteral("B.txt"), QStringLiteral("a.txt")};
    QTest::newRow("hidden directory first")
        << QStringList{QStringLiteral(".h"), QStringLiteral("d")}
        << QStringList{QStringLiteral("f")} << "d"
        << QStringList{QStringLiteral("d"), QStringLiteral("f")};
}

void TstVynDeletion::stopsAtFirstFailure()
{
    QFETCH(QStringList, directories);
    QFETCH(QStringList, files);
    QFETCH(QString, blocker);
    QFETCH(QStringList, remaining);

    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    for (const QString& name : directories)
        touch(tree + QStringLiteral("/") + name + QStringLiteral("/inside.txt"));
    for (const QString& name : files)
        touch(tree + QStringLiteral("/") + name);

    const QString blockerPath = tree + QStringLiteral("/") + blocker;
    std::unique_ptr<ImmutableFlag> immutable;
    if (directories.contains(blocker)) {
        makeFifo(blockerPath + QStringLiteral("/pipe"));
    } else {
        immutable = std::make_unique<ImmutableFlag>(blockerPath);
        if (!immutable->isSet())
            QSKIP("cannot mark a file immutable here (needs CAP_LINUX_IMMUTABLE and ext2/3/4)");
    }

    QVERIFY(!VynDeletion::removePath(tree));
    QCOMPARE(allEntries(tree), remaining);
    if (directories.contains(blocker))
        QCOMPARE(allEntries(blockerPath), QStringList{QStringLiteral("pipe")});
}

// Paths whose target is a link written with a trailing slash, or that no parent and name stand
// for; the tree and the folder a link leads to stay as they were unless the row says otherwise.
void TstVynDeletion::staysInsideTheTarget_data()
{
    QTest::addColumn<QString>("path");  // relative to the fixture folder
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("remaining");

    const QStringList everything{QStringLiteral("link"), QStringLiteral("outside"),
                                 QStringLiteral("tree")};
    const QStringList linkGone{QStringLiteral("outside"), QStringLiteral("tree")};
    QTest::newRow("link with a trailing slash: the link goes, the folder stays")
        << "link/" << true << linkGone;
    QTest::newRow("link with several trailing slashes") << "link///" << true << linkGone;
    QTest::newRow("a folder with a trailing slash") << "tree/" << true
                                                    << QStringList{QStringLiteral("link"),
                                                                   QStringLiteral("outside")};
    QTest::newRow("a path ending in . is refused") << "tree/." << false << everything;
    QTest::newRow("a path ending in .. is refused") << "tree/sub/.." << false << everything;
    QTest::newRow("a link followed by .. is refused") << "link/.." << false << everything;
    QTest::newRow("NUL in the path") << QStringLiteral("tree") + QChar(0) << false << everything;
    QTest::newRow("unpaired surrogate in the path")
        << QStringLiteral("tree") + QChar(0xd800) << false << everything;
    QTest::newRow("empty path") << "" << false << everything;
}

void TstVynDeletion::staysInsideTheTarget()
{
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);
    QTemporaryDir root;
    touch(root.filePath(QStringLiteral("tree/sub/file.txt")));
    touch(root.filePath(QStringLiteral("outside/keep.txt")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")),
                        root.filePath(QStringLiteral("link"))));
    QVERIFY(QDir::setCurrent(root.path()));

    QCOMPARE(VynDeletion::removePath(path), result);
    QCOMPARE(allEntries(root.path()), remaining);
    QCOMPARE(allEntries(root.filePath(QStringLiteral("outside"))),
             QStringList{QStringLiteral("keep.txt")});
    if (remaining.contains(QStringLiteral("tree")))
        QCOMPARE(allEntries(root.filePath(QStringLiteral("tree/sub"))),
                 QStringList{QStringLiteral("file.txt")});
}

void TstVynDeletion::removesNamesThatAreNotUtf8()
{
    QTemporaryDir root;
    const QByteArray tree = native(root.path()) + "/tree\xff";
    QCOMPARE(::mkdir(tree.constData(), 0755), 0);
    QCOMPARE(::mkdir((tree + "/dir\xe9").constData(), 0755), 0);
    QVERIFY(writeRaw(tree + "/dir\xe9/caf\xe9", "x"));
    QVERIFY(writeRaw(tree + "/caf\xe9", "x"));
    QVERIFY(writeRaw(tree + "/caf\xe8", "x"));
    QVERIFY(writeRaw(tree + "/plain", "x"));

    // One of two names that the toolkit's decoding would both show as "caf\uFFFD".
    QVERIFY(VynDeletion::removePath(VynFileName::fromBytes(tree + "/caf\xe8")));
    QCOMPARE(rawEntries(tree), QList<QByteArray>({QByteArrayLiteral("caf\xe9"),
                                                  QByteArrayLiteral("dir\xe9"),
                                                  QByteArrayLiteral("plain")}));
    QVERIFY(VynDeletion::removePath(VynFileName::fromBytes(tree)));
    QCOMPARE(rawEntries(native(root.path())), QList<QByteArray>());
}

void TstVynDeletion::neverEntersAnotherMount_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a bind mount of a folder on the same file system") << "bind";
    QTest::newRow("another file system") << "tmpfs";
}

void TstVynDeletion::neverEntersAnotherMount()
{
    QFETCH(QString, kind);
    if (!runsAsRoot())
        QSKIP("needs root, to mount inside the tree");
    QTemporaryDir root;
    const QString mountPoint = root.filePath(QStringLiteral("tree/mnt"));
    touch(root.filePath(QStringLiteral("tree/a.txt")));
    touch(root.filePath(QStringLiteral("source/keep.txt")));
    QVERIFY(QDir().mkpath(mountPoint));
    const bool bind = kind == QLatin1String("bind");
    const Mount mount(bind ? native(root.filePath(QStringLiteral("source"))) : "tmpfs",
                      native(mountPoint), bind ? nullptr : "tmpfs", bind ? MS_BIND : 0);
    if (!mount.mounted())
        QSKIP("cannot mount here");
    if (!bind)
        touch(mountPoint + QStringLiteral("/keep.txt"));

    QVERIFY(!VynDeletion::removePath(root.filePath(QStringLiteral("tree"))));
    QCOMPARE(allEntries(mountPoint), QStringList{QStringLiteral("keep.txt")});
    QCOMPARE(allEntries(root.filePath(QStringLiteral("source"))),
             QStringList{QStringLiteral("keep.txt")});
    // The mount point sorts first among the directories, so the deletion stopped before the rest.
    QCOMPARE(allEntries(root.filePath(QStringLiteral("tree"))),
             QStringList({QStringLiteral("a.txt"), QStringLiteral("mnt")}));
}

// While the walk is inside "a", another user swaps "b" for a link to a folder outside the tree.
void TstVynDeletion::neverFollowsALinkSwappedInDuringTheWalk()
{
    if (!runsAsRoot())
        QSKIP("needs root, to hold the walk at a directory with fanotify");
    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    touch(tree + QStringLiteral("/a/inside.txt"));
    touch(tree + QStringLiteral("/b/inside.txt"));
    touch(root.filePath(QStringLiteral("outside/keep.txt")));
    const OpenInterceptor interceptor(tree + QStringLiteral("/a"), [&] {
        QDir().rename(tree + QStringLiteral("/b"), root.filePath(QStringLiteral("moved")));
        QFile::link(root.filePath(QStringLiteral("outside")), tree + QStringLiteral("/b"));
    });
    if (!interceptor.active())
        QSKIP("fanotify permission events are not available here");

    QVERIFY(!VynDeletion::removePath(tree));
    QVERIFY(interceptor.intercepted());
    QCOMPARE(allEntries(root.filePath(QStringLiteral("outside"))),
             QStringList{QStringLiteral("keep.txt")});
    QCOMPARE(allEntries(tree), QStringList{QStringLiteral("b")});
    QVERIFY(QFileInfo(tree + QStringLiteral("/b")).isSymLink());
}

// While the walk is inside "tree/a/b", another user moves "b" out of the tree. Going back up from
// it must not lead the walk into the folder that now holds it, whose entries have the names of
// those still to remove from "a".
void TstVynDeletion::neverClimbsIntoAnotherFolder()
{
    if (!runsAsRoot())
        QSKIP("needs root, to hold the walk at a directory with fanotify");
    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    touch(tree + QStringLiteral("/a/b/inside.txt"));
    touch(tree + QStringLiteral("/a/z.txt"));
    touch(outside + QStringLiteral("/z.txt"));
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/b")));
    const OpenInterceptor interceptor(tree + QStringLiteral("/a/b"), [&] {
        QDir().rename(tree + QStringLiteral("/a/b"), outside + QStringLiteral("/moved"));
    });
    if (!interceptor.active())
        QSKIP("fanotify permission events are not available here");

    QVERIFY(!VynDeletion::removePath(tree));
    QVERIFY(interceptor.intercepted());
    QCOMPARE(allEntries(outside), QStringList({QStringLiteral("b"), QStringLiteral("moved"),
                                               QStringLiteral("z.txt")}));
    QCOMPARE(allEntries(tree + QStringLiteral("/a")), QStringList{QStringLiteral("z.txt")});
}

// Run in a child process whose root directory is a fixture folder, so that a refusal that did
// not hold could only empty that folder.
void TstVynDeletion::refusesTheRootDirectory()
{
    if (!runsAsRoot())
        QSKIP("needs root, to change the root directory of a child process");
    QTemporaryDir root;
    touch(root.filePath(QStringLiteral("bin/sh")));
    touch(root.filePath(QStringLiteral("tmp/file")));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chroot(native(root.path()).constData()) != 0 || ::chdir("/") != 0)
            ::_exit(100);
        int removed = 0;
        for (const char* path : {"/", "//", "/.", "/..", "/tmp/..", "/./", ".", "tmp/../"})
            removed += VynDeletion::removePath(QLatin1String(path)) ? 1 : 0;
        ::_exit(removed);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(allEntries(root.path()), QStringList({QStringLiteral("bin"), QStringLiteral("tmp")}));
    QCOMPARE(allEntries(root.filePath(QStringLiteral("bin"))), QStringList{QStringLiteral("sh")});
}

// A deletion reports the entries dealt with of those found; cancelled, it stops before the next
// entry and answers false, leaving the rest.
void TstVynDeletion::reportsAndStopsWhenCancelled()
{
    QTemporaryDir root;
    const QString tree = root.filePath(QStringLiteral("tree"));
    for (int i = 0; i < 10; ++i)
        touch(tree + QStringLiteral("/sub/file%1").arg(i));

    VynProgressProbe cancelled(3);
    QVERIFY(!VynDeletion::removePath(tree, &cancelled));
    QCOMPARE(cancelled.reports.size(), 3);
    QCOMPARE(allEntries(tree + QStringLiteral("/sub")).size(), 7);

    VynProgressProbe whole;
    QVERIFY(VynDeletion::removePath(tree, &whole));
    QVERIFY(!QFileInfo::exists(tree));
    // The seven files left and their folder.
    QCOMPARE(whole.last(), qMakePair(qint64(8), qint64(8)));
}

QTEST_GUILESS_MAIN(TstVynDeletion)
#include "tst_vyndeletion.moc"
