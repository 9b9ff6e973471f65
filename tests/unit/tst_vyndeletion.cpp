#include "vyndeletion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void makeFifo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

QStringList allEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot,
                                QDir::Name);
}

}  // namespace

class TstVynDeletion : public QObject
{
    Q_OBJECT

private slots:
    void removesTreeWithoutFollowingLinks();
    void topLevel_data();
    void topLevel();
    void stopsAtFirstFailure_data();
    void stopsAtFirstFailure();
};

void TstVynDeletion::removesTreeWithoutFollowingLinks()
{
    QTemporaryDir root;
    const QString tree = root.filePath("tree");
    touch(tree + "/sub/inner/deep.txt");
    touch(tree + "/sub/.hidden");
    touch(tree + "/.hidden");
    touch(tree + "/file.txt");
    touch(root.filePath("outside/keep.txt"));
    QVERIFY(QFile::link(root.filePath("outside"), tree + "/sub/dirlink"));
    QVERIFY(QFile::link(root.filePath("outside/keep.txt"), tree + "/filelink"));
    QVERIFY(QFile::link(root.filePath("nowhere"), tree + "/dangling"));

    QVERIFY(VynDeletion::removePath(tree));
    QVERIFY(!QFileInfo(tree).exists());
    QCOMPARE(allEntries(root.path()), QStringList{"outside"});
    QCOMPARE(allEntries(root.filePath("outside")), QStringList{"keep.txt"});
}

void TstVynDeletion::topLevel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("missing path fails") << "missing" << false << QStringList{"target"};
    QTest::newRow("file is removed") << "file" << true << QStringList{"target"};
    QTest::newRow("link to a directory is removed, its target stays")
        << "dirlink" << true << QStringList{"target"};
    QTest::newRow("dangling link does not exist") << "dangling" << false
                                                  << QStringList{"path", "target"};
    QTest::newRow("named pipe is no file or directory") << "fifo" << false
                                                        << QStringList{"path", "target"};
}

void TstVynDeletion::topLevel()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);

    QTemporaryDir root;
    const QString path = root.filePath("path");
    touch(root.filePath("target/keep.txt"));
    if (kind == "file")
        touch(path);
    else if (kind == "dirlink")
        QVERIFY(QFile::link(root.filePath("target"), path));
    else if (kind == "dangling")
        QVERIFY(QFile::link(root.filePath("nowhere"), path));
    else if (kind == "fifo")
        makeFifo(path);

    QCOMPARE(VynDeletion::removePath(path), result);
    QCOMPARE(allEntries(root.path()), remaining);
    QCOMPARE(allEntries(root.filePath("target")), QStringList{"keep.txt"});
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
        << QStringList{"d1", "d2"} << QStringList{"a.txt", "b.txt"} << "d1"
        << QStringList{"a.txt", "b.txt", "d1", "d2"};
    QTest::newRow("directories go before files that sort first")
        << QStringList{"m1", "m2"} << QStringList{"a.txt"} << "m2"
        << QStringList{"a.txt", "m2"};
    QTest::newRow("second file blocks after subdirectories and first file")
        << QStringList{"sub"} << QStringList{"a.txt", "b.txt", "c.txt"} << "b.txt"
        << QStringList{"b.txt", "c.txt"};
    QTest::newRow("hidden files in name order")
        << QStringList{} << QStringList{".a", "b", "c"} << "b" << QStringList{"b", "c"};
    QTest::newRow("capitals before lower case")
        << QStringList{} << QStringList{"a.txt", "B.txt"} << "B.txt"
        << QStringList{"B.txt", "a.txt"};
    QTest::newRow("hidden directory first")
        << QStringList{".h", "d"} << QStringList{"f"} << "d" << QStringList{"d", "f"};
}

void TstVynDeletion::stopsAtFirstFailure()
{
    QFETCH(QStringList, directories);
    QFETCH(QStringList, files);
    QFETCH(QString, blocker);
    QFETCH(QStringList, remaining);

    QTemporaryDir root;
    const QString tree = root.filePath("tree");
    for (const QString& name : directories)
        touch(tree + "/" + name + "/inside.txt");
    for (const QString& name : files)
        touch(tree + "/" + name);

    const QString blockerPath = tree + "/" + blocker;
    std::unique_ptr<ImmutableFlag> immutable;
    if (directories.contains(blocker)) {
        makeFifo(blockerPath + "/pipe");
    } else {
        immutable = std::make_unique<ImmutableFlag>(blockerPath);
        if (!immutable->isSet())
            QSKIP("cannot mark a file immutable here (needs CAP_LINUX_IMMUTABLE and ext2/3/4)");
    }

    QVERIFY(!VynDeletion::removePath(tree));
    QCOMPARE(allEntries(tree), remaining);
    if (directories.contains(blocker))
        QCOMPARE(allEntries(blockerPath), QStringList{"pipe"});
}

QTEST_GUILESS_MAIN(TstVynDeletion)
#include "tst_vyndeletion.moc"
