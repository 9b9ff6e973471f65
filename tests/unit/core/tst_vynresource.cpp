#include "vynbundlefixture.h"
#include "vynbundledigest.h"
#include "vynbundleformat.h"
#include "vynbundlewriter.h"
#include "vynkeyset.h"
#include "vynresource.h"
#include "vynssl.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/crypto.h>

using Failure = VynResource::Failure;
Q_DECLARE_METATYPE(Failure)

class TestVynResource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failures_data();
    void failures();
    void contentKeyLengths_data();
    void contentKeyLengths();
    void loadRegistersAndReadsBack();
    void packedForEveryToolkit();
    void truncatedAtEveryPageBoundaryFails();
    void byteFlipsFail();
    void bundleWithoutDigestLoads();

private:
    QString writeBundle(const QString& name, const QByteArray& bytes) const;
    QByteArray withKeyBlocks(const QByteArray& plainA, const QByteArray& plainB) const;
    const VynBundleKey& key() const { return m_keys->bundleKey(); }

    QTemporaryDir m_dir;
    QByteArray m_probe;  // a sound bundle holding only failure-probe.txt
    QByteArray m_probePlain;  // its resource file
    QByteArray m_knownKey;  // a content key chosen by the test
    QByteArray m_knownPayload;  // m_probePlain encrypted under m_knownKey
    QMap<QString, QByteArray> m_goodFiles;
    std::optional<VynKeySet> m_keys;
};

static QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

static QByteArray aesEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    const VynCipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int length = 0;
    int finalLength = 0;
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(iv.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), out, &length,
                             reinterpret_cast<const unsigned char*>(plain.constData()),
                             plain.size()) != 1
        || EVP_EncryptFinal_ex(ctx.get(), out + length, &finalLength) != 1)
        return QByteArray();
    cipher.resize(length + finalLength);
    return cipher;
}

void TestVynResource::initTestCase()
{
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    QVERIFY(m_dir.isValid());
    QString error;
    m_keys = VynKeySet::read(QStringLiteral(VYN_TEST_KEY_DIR), &error);
    QVERIFY2(m_keys, qPrintable(error));

    m_goodFiles = { { QStringLiteral("index.html"),
                      QByteArray("<!DOCTYPE html>\n<title>caf\xc3\xa9 \xe2\x9c\x93</title>\r\n") },
                    { QStringLiteral("sub dir/blob.bin"), VynBundleFixture::binaryContent(4096) } };
    QVERIFY(VynBundleFixture::writeFolder(m_dir.filePath(QStringLiteral("good")), m_goodFiles));
    QVERIFY(VynBundleFixture::writeFolder(m_dir.filePath(QStringLiteral("probe")),
                                          { { QStringLiteral("failure-probe.txt"), "probe" } }));
    QVERIFY(VynBundleFixture::pack({m_dir.filePath(QStringLiteral("good")), QStringLiteral("-o"),
                                    m_dir.filePath(QStringLiteral("good.vynb"))}));
    QVERIFY(VynBundleFixture::pack({m_dir.filePath(QStringLiteral("probe")), QStringLiteral("-o"),
                                    m_dir.filePath(QStringLiteral("probe.vynb"))}));
    QVERIFY(VynBundleFixture::pack(
        {QStringLiteral("keygen"), m_dir.filePath(QStringLiteral("other-keys"))}));
    QVERIFY(VynBundleFixture::pack({QStringLiteral("--keys"),
                                    m_dir.filePath(QStringLiteral("other-keys")),
                                    m_dir.filePath(QStringLiteral("probe")), QStringLiteral("-o"),
                                    m_dir.filePath(QStringLiteral("wrong-key.vynb"))}));
    m_probe = readAll(m_dir.filePath(QStringLiteral("probe.vynb")));
    // The bundle every failure row starts from decrypts as it is.
    const auto plain = VynResource::decrypt(m_probe, key());
    QVERIFY(plain);
    m_probePlain = *plain;
    m_knownKey = QByteArray("0123456789abcdefghijklmnopqrstuv");
    m_knownPayload = aesEncrypt(m_probePlain, m_knownKey, m_keys->iv());
    QVERIFY(!m_knownPayload.isEmpty());
}

QString TestVynResource::writeBundle(const QString& name, const QByteArray& bytes) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// m_knownPayload between key blocks that encrypt `plainA` and `plainB`.
QByteArray TestVynResource::withKeyBlocks(const QByteArray& plainA, const QByteArray& plainB) const
{
    const VynBundleWriter writer(*m_keys);
    return writer.keyBlock(plainA) + m_knownPayload + writer.keyBlock(plainB);
}

static QByteArray flipped(QByteArray bytes, int index, char mask = 0x01)
{
    bytes[index] = char(bytes.at(index) ^ mask);
    return bytes;
}

void TestVynResource::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("decrypts");
    QTest::addColumn<Failure>("reason");

    const int size = m_probe.size();
    const int lastBlock = size - VynBundleFormat::keyBlockSize - 16;
    QTest::newRow("empty path") << QString() << false << Failure::NoPath;
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("no-such.vynb")) << false
                                  << Failure::NotFound;
    QTest::newRow("a directory") << m_dir.filePath(QStringLiteral("probe")) << false
                                 << Failure::NotAFile;
    QTest::newRow("shorter than 512 bytes")
        << writeBundle(QStringLiteral("short.vynb"), m_probe.left(511)) << false
        << Failure::TooSmall;
    QTest::newRow("512-byte bundle")
        << writeBundle(QStringLiteral("empty-payload.vynb"), m_probe.left(256) + m_probe.right(256))
        << false << Failure::TooSmall;
    QTest::newRow("flipped byte in key block A")
        << writeBundle(QStringLiteral("flip-a.vynb"), flipped(m_probe, 100)) << false
        << Failure::OtherKeySet;
    // Key block A opens with the key: whatever went wrong with block B, the bundle is damage, not
    // another key set's.
    QTest::newRow("flipped byte in key block B")
        << writeBundle(QStringLiteral("flip-b.vynb"), flipped(m_probe, size - 100)) << false
        << Failure::CutShort;
    QTest::newRow("cut short by whole blocks")
        << writeBundle(QStringLiteral("cut-blocks.vynb"), m_probe.left(size - 32)) << false
        << Failure::CutShort;
    // A flip in the last ciphertext block turns that block into random bytes, which pass the
    // padding check about once in 256 fresh content keys. The same flip made through the block
    // before it changes the padding byte itself, so the row fails every time.
    QTest::newRow("flipped padding byte of the last payload block")
        << writeBundle(QStringLiteral("flip-padding.vynb"),
                       flipped(m_probe, lastBlock - 1, char(0x80)))
        << false << Failure::Damaged;
    QTest::newRow("a payload of no whole blocks, as a bundle cut by a few bytes has")
        << writeBundle(QStringLiteral("unpadded.vynb"),
                       m_probe.left(size - 256 - 5) + m_probe.right(256))
        << false << Failure::CutShort;
    // The flip garbles one block of a file's data: the bundle decrypts to a sound resource file,
    // which its digest tells from the one that was packed.
    const QByteArray good = readAll(m_dir.filePath(QStringLiteral("good.vynb")));
    QTest::newRow("flipped byte in a file's data")
        << writeBundle(QStringLiteral("flip-data.vynb"),
                       flipped(good, VynBundleFormat::keyBlockSize + 1600))
        << true << Failure::Altered;
    QTest::newRow("wrong key set") << m_dir.filePath(QStringLiteral("wrong-key.vynb")) << false
                                   << Failure::OtherKeySet;

    QString error;
    const QString garbage = writeBundle(QStringLiteral("garbage.bin"), QByteArray(3000, 'x'));
    const QString notResource = m_dir.filePath(QStringLiteral("not-a-resource.vynb"));
    QVERIFY2(VynBundleWriter(*m_keys).write(garbage, notResource, &error), qPrintable(error));
    QTest::newRow("payload that is not a resource file") << notResource << true << Failure::Damaged;
}

void TestVynResource::failures()
{
    QFETCH(QString, path);
    QFETCH(bool, decrypts);
    QFETCH(Failure, reason);

    if (QFileInfo(path).isFile())
        QCOMPARE(bool(VynResource::decrypt(readAll(path), key())), decrypts);
    QCOMPARE(VynResource(path).load(key()), reason);
    QVERIFY(!QFile::exists(QStringLiteral(":/failure-probe.txt")));
}

// Block A's plaintext then block B's form the content key; its first 32 bytes are the AES key,
// and all of it must fit 256 bytes.
void TestVynResource::contentKeyLengths_data()
{
    QTest::addColumn<QByteArray>("plainA");
    QTest::addColumn<QByteArray>("plainB");
    QTest::addColumn<bool>("decrypts");

    const QByteArray& key = m_knownKey;
    QTest::newRow("16 + 16 bytes") << key.left(16) << key.mid(16) << true;
    QTest::newRow("1 + 31 bytes") << key.left(1) << key.mid(1) << true;
    QTest::newRow("0 + 32 bytes") << QByteArray() << key << true;
    QTest::newRow("232 + 24 bytes, the whole buffer")
        << key + QByteArray(200, 'x') << QByteArray(24, 'y') << true;
    QTest::newRow("15 + 16 bytes, fewer than 32") << key.left(15) << key.mid(15, 16) << false;
    QTest::newRow("232 + 25 bytes, more than 256")
        << key + QByteArray(200, 'x') << QByteArray(25, 'y') << false;
    QTest::newRow("245 + 245 bytes, two full blocks")
        << key + QByteArray(213, 'x') << QByteArray(245, 'y') << false;
}

void TestVynResource::contentKeyLengths()
{
    QFETCH(QByteArray, plainA);
    QFETCH(QByteArray, plainB);
    QFETCH(bool, decrypts);

    const auto plain = VynResource::decrypt(withKeyBlocks(plainA, plainB), key());
    QCOMPARE(bool(plain), decrypts);
    if (plain)
        QCOMPARE(*plain, m_probePlain);
}

void TestVynResource::loadRegistersAndReadsBack()
{
    QVERIFY(!QFile::exists(QStringLiteral(":/index.html")));
    QCOMPARE(VynResource(m_dir.filePath(QStringLiteral("good.vynb"))).load(key()), Failure::None);
    for (auto it = m_goodFiles.cbegin(); it != m_goodFiles.cend(); ++it)
        QCOMPARE(readAll(QStringLiteral(":/") + it.key()), it.value());
    // The bundle stays registered after the object that loaded it is gone.
    QCOMPARE(readAll(QStringLiteral(":/index.html")),
             m_goodFiles.value(QStringLiteral("index.html")));
}

// Whichever toolkit's rcc vyn-pack finds, its bundles use no compression but zlib, which every
// runtime reads (Qt 6's rcc would choose zstd for these): stored where compressing does not pay.
void TestVynResource::packedForEveryToolkit()
{
    QByteArray counting;
    for (int i = 0; i < 20000; ++i)
        counting += QByteArray::number(i) + '\n';
    const QMap<QString, QByteArray> files{
        {QStringLiteral("toolkit/zeros.bin"), QByteArray(1 << 20, '\0')},
        {QStringLiteral("toolkit/counting.txt"), counting},
        {QStringLiteral("toolkit/random.bin"), VynBundleFixture::binaryContent(65536)}};
    const QString folder = m_dir.filePath(QStringLiteral("toolkit"));
    const QString bundle = m_dir.filePath(QStringLiteral("toolkit.vynb"));
    QVERIFY(VynBundleFixture::writeFolder(m_dir.path(), files));
    QVERIFY(VynBundleFixture::pack({folder, QStringLiteral("-o"), bundle}));
    QCOMPARE(VynResource(bundle).load(key()), Failure::None);
    const QMap<QString, QResource::Compression> expected{
        {QStringLiteral("toolkit/zeros.bin"), QResource::ZlibCompression},
        {QStringLiteral("toolkit/counting.txt"), QResource::NoCompression},
        {QStringLiteral("toolkit/random.bin"), QResource::NoCompression}};
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = QStringLiteral(":/") + it.key().section(QLatin1Char('/'), 1);
        QCOMPARE(QResource(path).compressionAlgorithm(), expected.value(it.key()));
        QCOMPARE(readAll(path), it.value());
    }
}

// A bundle of some 40 KiB cut at every 4 KiB boundary: none opens, none registers.
void TestVynResource::truncatedAtEveryPageBoundaryFails()
{
    QVERIFY(VynBundleFixture::writeFolder(m_dir.filePath(QStringLiteral("long")),
                                          {{QStringLiteral("truncation-probe.bin"),
                                            VynBundleFixture::binaryContent(60000)}}));
    QVERIFY(VynBundleFixture::pack({m_dir.filePath(QStringLiteral("long")), QStringLiteral("-o"),
                                    m_dir.filePath(QStringLiteral("long.vynb"))}));
    const QByteArray bundle = readAll(m_dir.filePath(QStringLiteral("long.vynb")));
    QVERIFY(bundle.size() > 10 * 4096);
    int cuts = 0;
    for (int size = 0; size < bundle.size(); size += 4096, ++cuts) {
        const QString path = writeBundle(QStringLiteral("cut.vynb"), bundle.left(size));
        QVERIFY(!VynResource::decrypt(bundle.left(size), key()));
        QVERIFY2(VynResource(path).load(key()) != Failure::None, qPrintable(QString::number(size)));
    }
    QVERIFY(!QFile::exists(QStringLiteral(":/truncation-probe.bin")));
    qInfo("%d truncated bundles refused", cuts);
}

// Every flipped byte fails the bundle: in a key block, the padding or the resource file's structure
// as the format's own checks, anywhere else in the payload by the digest packed inside it.
void TestVynResource::byteFlipsFail()
{
    QRandomGenerator random(20261222);
    const int flips = 300;
    for (int i = 0; i < flips; ++i) {
        const int index = random.bounded(m_probe.size());
        const QByteArray bundle = flipped(m_probe, index, char(1 << random.bounded(8)));
        QVERIFY2(VynResource(writeBundle(QStringLiteral("flip.vynb"), bundle)).load(key())
                     != Failure::None,
                 qPrintable(QString::number(index)));
    }
    QVERIFY(!QFile::exists(QStringLiteral(":/failure-probe.txt")));
}

// A resource file wrapped as it is, as bundles were before they carried a digest, still loads.
void TestVynResource::bundleWithoutDigestLoads()
{
    QString error;
    const QString bundle = m_dir.filePath(QStringLiteral("without-digest.vynb"));
    QVERIFY2(VynBundleWriter(*m_keys).write(QFINDTESTDATA("data/two-entries.rcc"),
                                            bundle, &error),
             qPrintable(error));
    const auto plain = VynResource::decrypt(readAll(bundle), key());
    QVERIFY(plain);
    QCOMPARE(VynBundleDigest::check(plain->constData(), plain->size()),
             VynBundleDigest::Check::Absent);
    QCOMPARE(VynResource(bundle).load(key()), Failure::None);
}

QTEST_GUILESS_MAIN(TestVynResource)
#include "tst_vynresource.moc"
