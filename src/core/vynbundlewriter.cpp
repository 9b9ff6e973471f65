#include "vynbundlewriter.h"

#include "vynbundleformat.h"
#include "vynssl.h"

#include <QFile>

#include <algorithm>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

namespace {

using Format = VynBundleFormat;

constexpr qint64 chunkSize = 8 * 1024 * 1024;
// The AES key goes half into each key block.
constexpr int keyPartSize = Format::aesKeySize / 2;

// Streams `in` through the cipher into `out`, reporting progress per chunk.
bool encryptStream(EVP_CIPHER_CTX* ctx, QFile& in, QSaveFile& out,
                   const VynBundleWriter::Progress& progress)
{
    const qint64 total = in.size();
    QByteArray plain;
    QByteArray cipher(int(chunkSize) + Format::aesBlockSize, Qt::Uninitialized);
    auto* cipherBytes = reinterpret_cast<unsigned char*>(cipher.data());
    qint64 done = 0;
    int length = 0;
    while (!in.atEnd()) {
        plain = in.read(chunkSize);
        if (plain.isEmpty()
            || EVP_EncryptUpdate(ctx, cipherBytes, &length,
                                 reinterpret_cast<const unsigned char*>(plain.constData()),
                                 plain.size()) != 1
            || out.write(cipher.constData(), length) != length)
            return false;
        done += plain.size();
        if (progress)
            progress(done, total);
    }
    return done == total && EVP_EncryptFinal_ex(ctx, cipherBytes, &length) == 1
        && out.write(cipher.constData(), length) == length;
}

} // namespace

VynBundleWriter::VynBundleWriter(const VynKeySet& keys)
    : m_keys(keys)
{
}

VynPkeyPtr VynBundleWriter::readPublicKey() const
{
    const QByteArray& pem = m_keys.publicKeyPem();
    const VynBioPtr bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    return VynPkeyPtr(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

QByteArray VynBundleWriter::keyBlock(const QByteArray& plain) const
{
    return Format::encryptKeyBlock(readPublicKey().get(),
                                   reinterpret_cast<const unsigned char*>(plain.constData()),
                                   plain.size());
}

bool VynBundleWriter::write(const QString& sourcePath, const QString& bundlePath, QString* error,
                            const Progress& progress, bool carriesDigest) const
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(sourcePath, in.errorString());
        return false;
    }
    // PKCS#7 padding adds one to sixteen bytes.
    const qint64 bundleSize
        = Format::minimumBundleSize + (in.size() / Format::aesBlockSize + 1) * Format::aesBlockSize;
    if (bundleSize > Format::maximumBundleSize) {
        *error = QStringLiteral("%1 is %2 bytes; a bundle holds at most %3")
                     .arg(sourcePath)
                     .arg(in.size())
                     .arg(Format::maximumBundleSize - Format::minimumBundleSize
                          - Format::aesBlockSize);
        return false;
    }
    Format::ContentKey contentKey;
    const VynCipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (RAND_bytes(contentKey.bytes, Format::aesKeySize) != 1 || !ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, contentKey.bytes,
                              reinterpret_cast<const unsigned char*>(m_keys.iv().constData()))
            != 1) {
        *error = QStringLiteral("cannot set up the cipher");
        return false;
    }
    const VynPkeyPtr publicKey = readPublicKey();
    const QByteArray blockA
        = Format::encryptKeyBlock(publicKey.get(), contentKey.bytes, keyPartSize);
    // Block B ends with the marker that follows the key in the content key.
    int blockBSize = keyPartSize;
    if (carriesDigest) {
        std::copy(Format::digestMarker, Format::digestMarker + Format::digestMarkerSize,
                  contentKey.bytes + Format::aesKeySize);
        blockBSize += Format::digestMarkerSize;
    }
    const QByteArray blockB =
        Format::encryptKeyBlock(publicKey.get(), contentKey.bytes + keyPartSize, blockBSize);
    if (blockA.isEmpty() || blockB.isEmpty()) {
        *error = QStringLiteral("the public key is not a 2048-bit RSA key");
        return false;
    }
    QSaveFile out(bundlePath);
    const auto writeFailure = [&] {
        *error = QStringLiteral("cannot write %1: %2").arg(bundlePath, out.errorString());
        return false;
    };
    if (!out.open(QIODevice::WriteOnly) || out.write(blockA) != blockA.size())
        return writeFailure();
    if (!encryptStream(ctx.get(), in, out, progress)) {
        if (out.error() != QFileDevice::NoError)
            return writeFailure();
        *error = QStringLiteral("cannot encrypt %1 into %2: %3")
                     .arg(sourcePath, bundlePath,
                          in.error() != QFileDevice::NoError ? in.errorString()
                                                             : QStringLiteral("the cipher failed"));
        return false;
    }
    if (out.write(blockB) != blockB.size() || !out.commit())
        return writeFailure();
    return true;
}
