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

QTEST_GUILESS_MAIN(TstVynDeletion)
#include "tst_vyndeletion.moc"
