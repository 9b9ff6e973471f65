#include "vynresourcetree.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

// Resource files of the resource compiler, in data/:
// - two-entries.rcc holds a.txt and sub/b.txt uncompressed. Tree at 0x79 (nodes of 22 bytes:
//   root, sub, a.txt, sub/b.txt), data at 0x18, names at 0x4d.
// - zlib-entry.rcc and zstd-entry.rcc hold text.txt (3000 bytes of text) compressed with zlib and
//   with zstd. The file node's flags are at 0xac and 0x99.
// Crafted files are these with a field changed, or one-entry files made by resourceFile() below.
// Run with VYN_EXPORT_CORPUS=DIR, the test writes every crafted row of up to 4 KiB to DIR as a
// seed for the bundle fuzzer (tests/fuzz/corpus holds them).
class TstVynResourceTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isSound_data();
    void isSound();
    void compressedEntries_data();
    void compressedEntries();

private:
    QByteArray m_twoEntries;
    QByteArray m_zlib;
    QByteArray m_zstd;
};

// `bytes` with the `width` bytes at `offset` replaced by `value`, big-endian as the file has it.
static QByteArray with(QByteArray bytes, int offset, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char(value >> (8 * (width - 1 - i)));
    return bytes;
}

static QByteArray with32(const QByteArray& bytes, int offset, quint32 value)
{
    return with(bytes, offset, value, 4);
}

static QByteArray with16(const QByteArray& bytes, int offset, quint16 value)
{
    return with(bytes, offset, value, 2);
}

static QByteArray bigEndian(quint64 value, int width)
{
    return with(QByteArray(width, 0), 0, value, width);
}

static QByteArray readData(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A format 3 resource file whose root holds one file per data block, named f0, f1, ..., each with
// `flags` and the block's bytes as its data.
static QByteArray resourceFile(quint16 flags, const QList<QByteArray>& blocks)
{
    QByteArray data;
    QByteArray names;
    QByteArray nodes;
    for (int i = 0; i < blocks.size(); ++i) {
        const QByteArray name = QByteArray("f") + QByteArray::number(i);
        nodes += bigEndian(quint32(names.size()), 4) + bigEndian(flags, 2) + bigEndian(0, 4)
            + bigEndian(quint32(data.size()), 4) + bigEndian(0, 8);
        names += bigEndian(quint16(name.size()), 2) + bigEndian(0, 4);
        for (const char c : name)
            names += bigEndian(quint16(c), 2);
        data += bigEndian(quint32(blocks.at(i).size()), 4) + blocks.at(i);
    }
    const QByteArray root = bigEndian(0, 4) + bigEndian(0x02, 2)
        + bigEndian(quint32(blocks.size()), 4) + bigEndian(1, 4) + bigEndian(0, 8);
    const int dataAt = 24;
    const int namesAt = dataAt + data.size();
    const int treeAt = namesAt + names.size();
    return QByteArray("qres") + bigEndian(3, 4) + bigEndian(quint32(treeAt), 4)
        + bigEndian(quint32(dataAt), 4) + bigEndian(quint32(namesAt), 4) + bigEndian(flags, 4)
        + data + names + root + nodes;
}

// zlib data: the expanded size, then `stream` bytes standing for the compressed stream.
static QByteArray zlibBlock(quint32 declared, int stream)
{
    return bigEndian(declared, 4) + QByteArray(stream, 'z');
}

// A zstd frame that declares `declared` bytes in an 8-byte content size field, padded to `length`.
static QByteArray zstdFrame(quint64 declared, int length)
{
    QByteArray frame = QByteArray::fromHex("28b52ffd") + char(0xe0);  // 8-byte size, one segment
    for (int i = 0; i < 8; ++i)
        frame += char(declared >> (8 * i));
    return frame + QByteArray(length - frame.size(), 'z');
}

static void exportRow(const char* name, const QByteArray& file)
{
    const QString folder = qEnvironmentVariable("VYN_EXPORT_CORPUS");
    if (folder.isEmpty() || file.size() > 4096)
        return;
    QString slug = QStringLiteral("resource-file-") + QString::fromLatin1(name).toLower();
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    QFile out(QDir(folder).filePath(slug));
    if (out.open(QIODevice::WriteOnly))
        out.write(file);
}

static void row(const char* name, const QByteArray& file, bool sound)
{
    QTest::newRow(name) << file << sound;
    exportRow(name, file);
}

void TstVynResourceTree::initTestCase()
{
    m_twoEntries = readData(QStringLiteral("two-entries.rcc"));
    m_zlib = readData(QStringLiteral("zlib-entry.rcc"));
    m_zstd = readData(QStringLiteral("zstd-entry.rcc"));
    QCOMPARE(m_twoEntries.size(), 209);
    QCOMPARE(m_zlib.size(), 190);
    QCOMPARE(m_zstd.size(), 171);
}

void TstVynResourceTree::isSound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("sound");
    const QByteArray& file = m_twoEntries;
    const int root = 0x79, sub = root + 22, a = root + 44;
    QTest::newRow("as the compiler wrote it") << file << true;
    QTest::newRow("header cut short") << file.left(16) << false;
    QTest::newRow("unknown version") << with32(file, 4, 4) << false;
    QTest::newRow("tree beyond the end") << with32(file, 8, 0xffffff) << false;
    QTest::newRow("root that is no directory") << with16(file, root + 4, 0) << false;
    QTest::newRow("more children than nodes") << with32(file, root + 6, 0x70000) << false;
    QTest::newRow("child before its parent") << with32(file, sub + 10, 1) << false;
    // sub's child range then starts at a.txt, which is the root's child too.
    QTest::newRow("node with two parents")
        << with32(with32(file, sub + 10, 2), sub + 6, 2) << false;
    // Names at 0x4d: "sub" (length, hash, then UTF-16), then "a.txt" at 0x5b.
    QTest::newRow("empty name") << with16(file, 0x4d, 0) << false;
    QTest::newRow("name with a slash") << with16(file, 0x4d + 6, '/') << false;
    QTest::newRow("name with a zero character") << with16(file, 0x4d + 8, 0) << false;
    QTest::newRow("name \"..\"") << with16(with16(with16(file, 0x4d, 2), 0x4d + 6, '.'), 0x4d + 8,
                                           '.')
                                 << false;
    QTest::newRow("name of three dots is a name")
        << with16(with16(with16(file, 0x4d + 6, '.'), 0x4d + 8, '.'), 0x4d + 10, '.') << true;
    QTest::newRow("name beyond the end") << with32(file, a, 0xffff) << false;
    QTest::newRow("data block running past the end") << with32(file, 0x18, 0xffff) << false;
    QTest::newRow("file cut inside the tree") << file.left(root + 60) << false;

    // Only the flags the format knows: zlib 0x01 and zstd 0x04 for files, 0x02 alone for folders,
    // and the two compressions in the header of format 3.
    row("file with an unknown flag", with16(file, a + 4, 0x08), false);
    row("file with both compressions", with16(file, a + 4, 0x05), false);
    row("folder with a compression flag", with16(file, sub + 4, 0x03), false);
    row("root with an unknown flag", with16(file, root + 4, 0x12), false);
    row("unknown flag in the header", with32(file, 20, 0x10), false);
}

void TstVynResourceTree::isSound()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, sound);
    QString problem;
    QCOMPARE(VynResourceTree::isSound(file.constData(), file.size(), &problem), sound);
    QCOMPARE(problem.isEmpty(), sound);
    QVERIFY(!problem.contains(QLatin1Char('\n')));
}

void TstVynResourceTree::compressedEntries_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("sound");
    constexpr qint64 zlibRatio = VynResourceTree::zlibMaximumRatio;
    constexpr qint64 budget = VynResourceTree::expansionBudget;
    const int zlibNode = 0xa8, zstdNode = 0x95;

    QTest::newRow("zlib as the compiler wrote it") << m_zlib << true;
    QTest::newRow("zstd as the compiler wrote it") << m_zstd << true;
    // The zlib entry's data: length 0x60 at 0x18, then the declared size 3000 and 92 stream bytes.
    row("zlib entry claiming 2 GiB", with32(m_zlib, 0x1c, 0x80000000), false);
    row("zlib entry claiming its ratio limit", with32(m_zlib, 0x1c, 92 * zlibRatio), true);
    row("zlib entry claiming a byte beyond it", with32(m_zlib, 0x1c, 92 * zlibRatio + 1), false);
    row("zlib entry without a size", with32(m_zlib, 0x18, 3), false);
    // The zstd frame at 0x1c: its descriptor 0x60 gives a two-byte content size at 0x21.
    row("zstd frame claiming 2 GiB", resourceFile(0x04, {zstdFrame(1ULL << 31, 100)}), false);
    row("zstd frame without a content size", with(m_zstd, 0x20, 0x00, 1), false);
    row("zstd frame with the reserved bit", with(m_zstd, 0x20, 0x68, 1), false);
    row("zstd flag on zlib data", with16(m_zlib, zlibNode + 4, 0x04), false);
    row("zlib flag on a zstd frame", with16(m_zstd, zstdNode + 4, 0x01), false);

    // Together the compressed entries stay within the budget. A 1.5 MB entry that would expand to
    // 1.5 GB is within the ratio limit but not within the budget.
    const qint64 half = budget / 2;
    QTest::newRow("two entries expanding to the budget")
        << resourceFile(0x01, {zlibBlock(half, half / 1024), zlibBlock(half, half / 1024)})
        << true;
    QTest::newRow("two entries expanding beyond the budget")
        << resourceFile(0x01, {zlibBlock(half, half / 1024), zlibBlock(half + 1, half / 1024)})
        << false;
    QTest::newRow("1.5 MB entry expanding to 1.5 GB")
        << resourceFile(0x01, {zlibBlock(1500000000, 1500000)}) << false;
    QTest::newRow("zstd frames expanding beyond the budget")
        << resourceFile(0x04, {zstdFrame(budget, budget / 32768), zstdFrame(1, 20)}) << false;
}

// A compressed file that passes reads back whole through the resource system.
void TstVynResourceTree::compressedEntries()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, sound);
    QString problem;
    QCOMPARE(VynResourceTree::isSound(file.constData(), file.size(), &problem), sound);
    QCOMPARE(problem.isEmpty(), sound);
    if (!sound || (file != m_zlib && file != m_zstd))
        return;
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    QVERIFY(QResource::registerResource(data, QStringLiteral("/tree-test")));
    {
        QFile text(QStringLiteral(":/tree-test/text.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(text.readAll().size(), 3000);
    }
    QVERIFY(QResource::unregisterResource(data, QStringLiteral("/tree-test")));
}

QTEST_APPLESS_MAIN(TstVynResourceTree)
#include "tst_vynresourcetree.moc"
