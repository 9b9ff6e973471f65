/*
 * Checks the digests that VynDigest makes of bytes in memory and of files. Expected values are
 * either fixed digests in a table or come from QCryptographicHash run on the same bytes. A code
 * outside the list, an unreadable file, a change during the read and a cancel all have to give a
 * null string rather than a digest. Progress objects passed to the calls serve both to observe the
 * reports and to step in between two chunks.
 */
#include "vyndigest.h"

#include "core/vynprogressprobe.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>

class TestVynDigest : public QObject
{
    Q_OBJECT

private slots:
    void hash_data();
    void hash();
    void everyCodeHasItsAlgorithm();
    void fileMd5_data();
    void fileMd5();
    void fileMd5Failures_data();
    void fileMd5Failures();
    void fileThatTellsNoSize();
    void fileChangedWhileRead_data();
    void fileChangedWhileRead();
    void reportsAndStopsWhenCancelled();
};

void TestVynDigest::hash_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("md4 hex") << QByteArray("abc") << 0 << "hex"
                             << "a448017aaf21d8525fc10ae87aa6729d";
    QTest::newRow("md5 base64") << QByteArray("abc") << 1 << "base64" << "kAFQmDzST7DWlj99KOF/cg==";
    // The format is matched with its capitals: "Base64" is not "base64" and falls back to hex.
    QTest::newRow("md5 Base64 is hex") << QByteArray("abc") << 1 << "Base64"
                                       << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("md5 of nothing") << QByteArray() << 1 << ""
                                    << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("sha1 hex") << QByteArray("abc") << 2 << "hex"
                              << "a9993e364706816aba3e25717850c26c9cd0d89d";
    QTest::newRow("sha256 hex")
        << QByteArray("abc") << 4 << "hex"
        << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // Codes 8 and 12 both give 256 bits and share the same permutation but pad the input
    // differently, so "abc" has two different digests; this row and the SHA-3 one catch a mix-up.
    QTest::newRow("keccak256 hex")
        << QByteArray("abc") << 8 << "hex"
        << "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45";
    QTest::newRow("sha3-256 hex")
        << QByteArray("abc") << 12 << "hex"
        << "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532";
    QTest::newRow("code below the list") << QByteArray("abc") << -1 << "hex" << QString();
    // Qt 6's list goes on with BLAKE2 (15 to 22); script's does not.
    QTest::newRow("code above the list") << QByteArray("abc") << 15 << "hex" << QString();
    QTest::newRow("last code of Qt 6's list") << QByteArray("abc") << 22 << "hex" << QString();
}

// Every code names the algorithm of its place in the list: a digest of that algorithm's size,
// each different from the others.
void TestVynDigest::everyCodeHasItsAlgorithm()
{
    const int bytesByCode[] = {16, 16, 20, 28, 32, 48, 64, 28, 32, 48, 64, 28, 32, 48, 64};
    QSet<QString> digests;
    for (int code = 0; code < int(std::size(bytesByCode)); ++code) {
        const QString digest = VynDigest::hash("abc", code, QStringLiteral("hex"));
        // Hex takes two characters per byte, so code 2 with its 20 bytes must give 40.
        QCOMPARE(digest.size(), 2 * bytesByCode[code]);
        digests.insert(digest);
    }
    // Length alone cannot tell codes 3, 7 and 11 apart, all 28 bytes long. The set drops
    // duplicates, so 15 entries mean 15 different digests.
    QCOMPARE(digests.size(), int(std::size(bytesByCode)));
}

void TestVynDigest::hash()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const QString digest = VynDigest::hash(bytes, code, format);
    QCOMPARE(digest, expected);
    // QCOMPARE takes a null and an empty QString as equal, so nullness is compared on its own.
    QCOMPARE(digest.isNull(), expected.isNull());
}

void TestVynDigest::fileMd5_data()
{
    QTest::addColumn<int>("size");
    // 1048576 bytes; the larger rows lie just below, at and beyond multiples of it, where a loop
    // that reads in pieces could drop or repeat bytes. The last row is 3145735 bytes, ending in a
    // piece of 7.
    const int chunk = 1 << 20;
    QTest::newRow("empty") << 0;
    QTest::newRow("short") << 3;
    QTest::newRow("one byte under a chunk") << chunk - 1;
    QTest::newRow("one chunk") << chunk;
    QTest::newRow("three chunks and a bit") << 3 * chunk + 7;
}

void TestVynDigest::fileMd5()
{
    QFETCH(int, size);
    QByteArray contents(size, Qt::Uninitialized);
    // Without the shifted part the bytes would repeat every 256; with it the pattern changes every
    // 2048 bytes. The largest product, about 412 million, still fits an int.
    for (int i = 0; i < size; ++i)
        contents[i] = char((i * 131) ^ (i >> 11));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("data.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), qint64(size));
    file.close();

    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex());
    QCOMPARE(VynDigest::fileMd5(file.fileName()), expected);
}

void TestVynDigest::fileMd5Failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "/nonexistent/vyn-digest-test";
    QTest::newRow("directory") << QDir::tempPath();
    // Opens, but every read fails.
    QTest::newRow("read error after open") << "/proc/self/mem";
    QTest::newRow("device that never ends") << "/dev/zero";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // test replaces the word "fifo" by the path of a real pipe.
    QTest::newRow("named pipe, without blocking") << "fifo";
    // Tells no size and holds far more than a read of a whole file may take (eight bytes for each
    // page of the address space).
    QTest::newRow("file without a size, too long") << "/proc/self/pagemap";
}

void TestVynDigest::fileMd5Failures()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (path == QLatin1String("fifo")) {
        path = dir.filePath(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QVERIFY(VynDigest::fileMd5(path).isNull());
}

void TestVynDigest::fileThatTellsNoSize()
{
    const QString path = QStringLiteral("/proc/self/cmdline");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The point of the case: the size reads 0 though there is content. A reader that trusted the
    // size would return the digest of no bytes.
    QCOMPARE(file.size(), qint64(0));
    const QByteArray contents = file.readAll();
    QVERIFY(!contents.isEmpty());
    QCOMPARE(VynDigest::fileMd5(path),
             QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex()));
}

// A file of three chunks, changed by another program after the first chunk was read: the digest
// would be of contents the file never held as a whole.
void TestVynDigest::fileChangedWhileRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("grown") << "append";
    // The new file has the same size, and a descriptor opened before the rename goes on reading
    // the old one.
    QTest::newRow("replaced by another file") << "replace";
    // Written through ReadWrite, which does not truncate, so the size stays at 3 MiB throughout.
    QTest::newRow("rewritten in place, same size") << "rewrite";
}

void TestVynDigest::fileChangedWhileRead()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    const int size = 3 << 20;
    const auto writeFile = [](const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode) {
        QFile file(name);
        return file.open(mode) && file.write(bytes) == bytes.size();
    };
    QVERIFY(writeFile(path, QByteArray(size, 'a'), QIODevice::WriteOnly));
    // Shows that the untouched file gives a digest, so that a null result below can be put down to
    // the change.
    QVERIFY(!VynDigest::fileMd5(path).isNull());

    bool changed = false;
    const auto changeOnce = [&] {
        if (changed)
            return;
        changed = true;
        if (change == QLatin1String("truncate")) {
            // Half of 3145728 is 1572864, past a first chunk of 1048576, so the file ends in the
            // middle of the second.
            QVERIFY(QFile::resize(path, size / 2));
        } else if (change == QLatin1String("append")) {
            QVERIFY(writeFile(path, "more", QIODevice::Append));
        } else if (change == QLatin1String("replace")) {
            const QString other = dir.filePath(QStringLiteral("other.bin"));
            QVERIFY(writeFile(other, QByteArray(size, 'b'), QIODevice::WriteOnly));
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData())
                    == 0);
        } else {
            // A later modification time than the first write's, whatever the clock's grain.
            QVERIFY(writeFile(path, QByteArray(size, 'c'), QIODevice::ReadWrite));
            const struct timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 10, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0), 0);
        }
    };
    // The file changes once its first chunk has been read.
    struct ChangeAfterFirstChunk : VynProgress
    {
        std::function<void()> change;
        void report(qint64 done, qint64 total) override
        {
            // The change runs inside the call that reports, on the reader's own thread, so its
            // moment is fixed without any synchronisation.
            VynProgress::report(done, total);
            change();
        }
    } progress;
    progress.change = changeOnce;
    QVERIFY(VynDigest::fileMd5(path, &progress).isNull());
    // Rules out a null result that came before any report, with the file still unchanged.
    QVERIFY(changed);
}

// Digests of large data and of files report their chunks and give nothing once cancelled.
void TestVynDigest::reportsAndStopsWhenCancelled()
{
    const QByteArray bytes(5 << 20, 'x');
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("data.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());

    VynProgressProbe hashed;
    // QCryptographicHash::Md5 has the value 1, the same as the code for MD5 in hash_data.
    QCOMPARE(VynDigest::hash(bytes, QCryptographicHash::Md5, QStringLiteral("hex"), &hashed), md5);
    QCOMPARE(hashed.last(), qMakePair(qint64(bytes.size()), qint64(bytes.size())));
    VynProgressProbe fileHashed;
    QCOMPARE(VynDigest::fileMd5(file.fileName(), &fileHashed), md5);
    QCOMPARE(fileHashed.last(), qMakePair(qint64(bytes.size()), qint64(bytes.size())));

    VynProgressProbe hashCancelled(1);
    QVERIFY(VynDigest::hash(bytes, QCryptographicHash::Md5, QStringLiteral("hex"), &hashCancelled)
                .isNull());
    // The single report shows that reading stops at the cancel and does not go on to the rest of
    // the 5 MiB.
    VynProgressProbe fileCancelled(1);
    QVERIFY(VynDigest::fileMd5(file.fileName(), &fileCancelled).isNull());
    QCOMPARE(fileCancelled.reports.size(), 1);
}

QTEST_APPLESS_MAIN(TestVynDigest)
#include "tst_vyndigest.moc"
