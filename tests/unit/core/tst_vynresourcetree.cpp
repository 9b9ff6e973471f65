#include "vynresourcetree.h"

#include <QFile>
#include <QTest>

// data/two-entries.rcc: a resource file of the resource compiler holding a.txt and sub/b.txt.
// Tree at 0x79 (nodes of 22 bytes: root, sub, a.txt, sub/b.txt), data at 0x18, names at 0x4d.
class TstVynResourceTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isSound_data();
    void isSound();

private:
    QByteArray m_file;
};

// `bytes` with the `width` bytes at `offset` replaced by `value`, big-endian as the file has it.
static QByteArray with(QByteArray bytes, int offset, quint32 value, int width)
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

void TstVynResourceTree::initTestCase()
{
    QFile file(QFINDTESTDATA("data/two-entries.rcc"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_file = file.readAll();
    QCOMPARE(m_file.size(), 209);
}

void TstVynResourceTree::isSound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("sound");
    const int root = 0x79, sub = root + 22, a = root + 44;
    QTest::newRow("as the compiler wrote it") << m_file << true;
    QTest::newRow("header cut short") << m_file.left(16) << false;
    QTest::newRow("unknown version") << with32(m_file, 4, 4) << false;
    QTest::newRow("tree beyond the end") << with32(m_file, 8, 0xffffff) << false;
    QTest::newRow("root that is no directory") << with16(m_file, root + 4, 0) << false;
    QTest::newRow("more children than nodes") << with32(m_file, root + 6, 0x70000) << false;
    QTest::newRow("child before its parent") << with32(m_file, sub + 10, 1) << false;
    // sub's child range then starts at a.txt, which is the root's child too.
    QTest::newRow("node with two parents")
        << with32(with32(m_file, sub + 10, 2), sub + 6, 2) << false;
    // Names at 0x4d: "sub" (length, hash, then UTF-16), then "a.txt" at 0x5b.
    QTest::newRow("empty name") << with16(m_file, 0x4d, 0) << false;
    QTest::newRow("name with a slash") << with16(m_file, 0x4d + 6, '/') << false;
    QTest::newRow("name with a zero character") << with16(m_file, 0x4d + 8, 0) << false;
    QTest::newRow("name \"..\"") << with16(with16(with16(m_file, 0x4d, 2), 0x4d + 6, '.'), 0x4d + 8,
                                           '.')
                                 << false;
    QTest::newRow("name of three dots is a name")
        << with16(with16(with16(m_file, 0x4d + 6, '.'), 0x4d + 8, '.'), 0x4d + 10, '.') << true;
    QTest::newRow("name beyond the end") << with32(m_file, a, 0xffff) << false;
    QTest::newRow("data block running past the end") << with32(m_file, 0x18, 0xffff) << false;
    QTest::newRow("file cut inside the tree") << m_file.left(root + 60) << false;
}

void TstVynResourceTree::isSound()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, sound);
    QCOMPARE(VynResourceTree::isSound(file.constData(), file.size()), sound);
}

QTEST_APPLESS_MAIN(TstVynResourceTree)
#include "tst_vynresourcetree.moc"
