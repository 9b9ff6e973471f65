#include "vynresource.h"

#include "vynbundledigest.h"
#include "vynbundleformat.h"
#include "vynhugepages.h"
#include "vynresourcetree.h"
#include "vynssl.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>

namespace {

using Failure = VynResource::Failure;
using Format = VynBundleFormat;

// Loading reads and decrypts the payload in pieces of this size while they are in the cache.
constexpr int loadChunkSize = 1024 * 1024;

// Leaves no stale entries for other users of the library's error queue when it goes.
struct SslErrorQueueGuard
{
    ~SslErrorQueueGuard() { ERR_clear_error(); }
};

int passphraseCallback(char* buffer, int size, int, void* passphrase)
{
    const QByteArray& text = *static_cast<const QByteArray*>(passphrase);
    if (text.size() > size)
        return 0;
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    return text.size();
}

VynPkeyPtr readPrivateKey(const VynBundleKey& key)
{
    const QByteArray& pem = key.privateKeyPem();
    if (pem.isEmpty())
        return nullptr;
    const VynBioPtr bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    return VynPkeyPtr(PEM_read_bio_PrivateKey(bio.get(), nullptr, passphraseCallback,
                                              const_cast<QByteArray*>(&key.passphrase())));
}

// The length of a plaintext without its PKCS#7 padding, or -1 when the padding is wrong.
int unpaddedLength(const char* plaintext, int size)
{
    const int padding = static_cast<unsigned char>(plaintext[size - 1]);
    if (padding < 1 || padding > Format::aesBlockSize || padding > size)
        return -1;
    const bool sound = std::all_of(plaintext + size - padding, plaintext + size, [padding](char c) {
        return static_cast<unsigned char>(c) == padding;
    });
    return sound ? size - padding : -1;
}

// AES-256-CBC under the content key that the two key blocks hold. Padding is checked by
// unpaddedLength, so that whole blocks can be decrypted in place, piece by piece.
class PayloadCipher
{
public:
    Failure start(const char* blockA, const char* blockB, const VynBundleKey& key)
    {
        m_digestMarked = false;
        if (key.iv().size() != Format::ivSize)
            return Failure::KeyUnusable;
        Format::ContentKey contentKey;
        int length = 0;
        const Failure unwrapped = unwrapContentKey(blockA, blockB, key, contentKey, length);
        if (unwrapped != Failure::None)
            return unwrapped;
        m_digestMarked = length >= Format::aesKeySize + Format::digestMarkerSize
            && std::equal(Format::digestMarker, Format::digestMarker + Format::digestMarkerSize,
                          contentKey.bytes + Format::aesKeySize);
        m_ctx.reset(EVP_CIPHER_CTX_new());
        const bool ready = m_ctx
            && EVP_DecryptInit_ex(m_ctx.get(), EVP_aes_256_cbc(), nullptr, contentKey.bytes,
                                  reinterpret_cast<const unsigned char*>(key.iv().constData())) == 1
            && EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) == 1;
        return ready ? Failure::None : Failure::KeyUnusable;
    }

    // Decrypts `size` bytes (whole blocks); `out` may equal `in`.
    bool update(const char* in, char* out, int size)
    {
        int length = 0;
        return EVP_DecryptUpdate(m_ctx.get(), reinterpret_cast<unsigned char*>(out), &length,
                                 reinterpret_cast<const unsigned char*>(in), size) == 1
            && length == size;
    }

private:
    // Key block A's plaintext followed by key block B's; it must give the 32 AES key bytes and
    // fit the content key buffer. Blocks that do not open with the key were made with another one.
    static Failure unwrapContentKey(const char* blockA, const char* blockB, const VynBundleKey& key,
                                    Format::ContentKey& contentKey, int& length)
    {
        const VynPkeyPtr privateKey = readPrivateKey(key);
        if (!privateKey)
            return Failure::KeyUnusable;
        const VynPkeyCtxPtr ctx(EVP_PKEY_CTX_new(privateKey.get(), nullptr));
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0
            || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
            return Failure::KeyUnusable;
        const int lengthA = Format::decryptKeyBlock(ctx.get(), blockA, contentKey.bytes);
        const int lengthB = lengthA < 0
            ? -1
            : Format::decryptKeyBlock(ctx.get(), blockB, contentKey.bytes + lengthA);
        // Block A opens with the key, so the bundle was made with it: a block B that does not is
        // damage, above all a bundle cut short, whose last 256 bytes are then part of its payload.
        if (lengthA < 0)
            return Failure::OtherKeySet;
        if (lengthB < 0)
            return Failure::CutShort;
        const int total = lengthA + lengthB;
        length = total;
        return total >= Format::aesKeySize && total <= Format::contentKeyCapacity
            ? Failure::None
            : Failure::Damaged;
    }

public:
    // Whether the content key says that the resource file carries its digest.
    bool digestMarked() const { return m_digestMarked; }

private:
    VynCipherCtxPtr m_ctx;
    bool m_digestMarked = false;
};

// Reads the bundle in `file` into `bundle` and decrypts its payload in place; the plaintext
// length, or -1 with the reason in `failure`.
int readAndDecrypt(QFile& file, int payload, const VynBundleKey& key, QByteArray& bundle,
                   Failure& failure, bool& digestMarked)
{
    char* data = bundle.data();
    const int blockB = Format::keyBlockSize + payload;
    const bool keyBlocksRead = file.read(data, Format::keyBlockSize) == Format::keyBlockSize
        && file.seek(blockB)
        && file.read(data + blockB, Format::keyBlockSize) == Format::keyBlockSize
        && file.seek(Format::keyBlockSize);
    failure = Failure::Unreadable;
    if (!keyBlocksRead)
        return -1;
    PayloadCipher cipher;
    failure = cipher.start(data, data + blockB, key);
    if (failure != Failure::None)
        return -1;
    digestMarked = cipher.digestMarked();
    for (int offset = 0; offset < payload; offset += loadChunkSize) {
        char* piece = data + Format::keyBlockSize + offset;
        const int size = std::min(loadChunkSize, payload - offset);
        if (file.read(piece, size) != size) {
            failure = Failure::Unreadable;
            return -1;
        }
        if (!cipher.update(piece, piece, size)) {
            failure = Failure::Damaged;
            return -1;
        }
    }
    const int length = unpaddedLength(data + Format::keyBlockSize, payload);
    failure = length < 0 ? Failure::Damaged : Failure::None;
    return length;
}

// Why a bundle of `size` bytes holds no payload. One whose payload is not made of whole blocks
// has lost bytes (or gained some at its end).
Failure sizeFailure(qint64 size)
{
    if (size < Format::minimumBundleSize + Format::aesBlockSize)
        return Failure::TooSmall;
    return size > Format::maximumBundleSize ? Failure::TooLarge : Failure::CutShort;
}

// Whether a decrypted, sound resource file is as it was packed: its digest matches, or it has none
// and the content key does not say that it should.
bool digestHolds(const char* resourceFile, qint64 length, bool digestMarked)
{
    switch (VynBundleDigest::check(resourceFile, length)) {
    case VynBundleDigest::Check::Sound:
        return true;
    case VynBundleDigest::Check::Absent:
        return !digestMarked;
    case VynBundleDigest::Check::Mismatch:
        return false;
    }
    return false;
}

}  // namespace

VynResource::VynResource(const QString& path)
    : m_path(path)
{
}

VynResource::Failure VynResource::load(const VynBundleKey& key) const
{
    if (m_path.isEmpty())
        return Failure::NoPath;
    const QFileInfo info(m_path);
    if (!info.exists())
        return Failure::NotFound;
    if (!info.isFile())
        return Failure::NotAFile;
    const int payload = Format::payloadSize(info.size());
    if (payload < 0)
        return sizeFailure(info.size());
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::Unreadable;
    // One buffer holds the file and, decrypted in place, the resource file.
    auto bundle = std::make_unique<QByteArray>(int(info.size()), Qt::Uninitialized);
    VynHugePages::advise(*bundle);
    const SslErrorQueueGuard sslErrors;
    Failure failure = Failure::None;
    bool digestMarked = false;
    const int length = readAndDecrypt(file, payload, key, *bundle, failure, digestMarked);
    if (length < 0)
        return failure;
    const char* resourceFile = bundle->constData() + Format::keyBlockSize;
    if (!VynResourceTree::isSound(resourceFile, length))
        return Failure::Damaged;
    if (!digestHolds(resourceFile, length, digestMarked))
        return Failure::Altered;
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(resourceFile)))
        return Failure::Damaged;
    // The resource system now reads these bytes in place until the process ends.
    bundle.release();
    return Failure::None;
}

std::unique_ptr<QByteArray> VynResource::open(const QByteArray& bundle, const VynBundleKey& key,
                                              Failure* failure, QString* problem)
{
    bool digestMarked = false;
    auto plaintext = decrypt(bundle, key, failure, &digestMarked);
    if (!plaintext)
        return nullptr;
    if (!VynResourceTree::isSound(plaintext->constData(), plaintext->size(), problem)) {
        *failure = Failure::Damaged;
        return nullptr;
    }
    if (!digestHolds(plaintext->constData(), plaintext->size(), digestMarked)) {
        *failure = Failure::Altered;
        return nullptr;
    }
    return plaintext;
}

std::unique_ptr<QByteArray> VynResource::decrypt(const QByteArray& bundle, const VynBundleKey& key,
                                                 Failure* failure, bool* digestMarked)
{
    Failure ignored = Failure::None;
    Failure& why = failure ? *failure : ignored;
    const int payload = Format::payloadSize(bundle.size());
    if (payload < 0) {
        why = sizeFailure(bundle.size());
        return nullptr;
    }
    const char* data = bundle.constData();
    const SslErrorQueueGuard sslErrors;
    PayloadCipher cipher;
    why = cipher.start(data, data + Format::keyBlockSize + payload, key);
    if (why != Failure::None)
        return nullptr;
    if (digestMarked)
        *digestMarked = cipher.digestMarked();
    auto plaintext = std::make_unique<QByteArray>(payload, Qt::Uninitialized);
    const int length = cipher.update(data + Format::keyBlockSize, plaintext->data(), payload)
        ? unpaddedLength(plaintext->constData(), payload)
        : -1;
    if (length < 0) {
        why = Failure::Damaged;
        return nullptr;
    }
    plaintext->resize(length);
    return plaintext;
}

QString VynResource::describe(Failure failure)
{
    switch (failure) {
    case Failure::None:
        return QString();
    case Failure::NoPath:
        return QStringLiteral("no path given");
    case Failure::NotFound:
        return QStringLiteral("no such file");
    case Failure::NotAFile:
        return QStringLiteral("not a regular file");
    case Failure::Unreadable:
        return QStringLiteral("not readable");
    case Failure::TooSmall:
        return QStringLiteral("too small (a bundle has at least %1 bytes)")
            .arg(Format::minimumBundleSize + Format::aesBlockSize);
    case Failure::TooLarge:
        return QStringLiteral("too large (a bundle has at most %1 bytes)")
            .arg(Format::maximumBundleSize);
    case Failure::KeyUnusable:
        return QStringLiteral("the runtime's key set cannot be used");
    case Failure::OtherKeySet:
        return QStringLiteral("made with another key set");
    case Failure::CutShort:
        return QStringLiteral("damaged (cut short)");
    case Failure::Altered:
        return QStringLiteral("damaged (its contents differ from those packed: they do not match "
                              "the digest packed with them)");
    case Failure::Damaged:
        return QStringLiteral("damaged");
    }
    return QString();
}
