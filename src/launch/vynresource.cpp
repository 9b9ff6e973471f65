#include "vynresource.h"

#include "vynhugepages.h"
#include "vynresourcetree.h"
#include "vynssl.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int aesKeySize = 32;
constexpr int aesBlockSize = 16;
constexpr int contentKeyCapacity = 256;
// Room for two whole key block plaintexts, so that decrypting never writes past the buffer.
constexpr int contentKeyScratch = 2 * VynResource::keyBlockSize;
// The largest file a QByteArray holds, with a margin for its header.
constexpr qint64 maximumBundleSize = std::numeric_limits<int>::max() - 4096;
// Loading reads and decrypts the payload in pieces of this size while they are in the cache.
constexpr int loadChunkSize = 1024 * 1024;

// The payload length of a bundle of `size` bytes, or -1 when no payload of whole AES blocks fits.
int payloadSize(qint64 size)
{
    const qint64 payload = size - VynResource::minimumBundleSize;
    if (size > maximumBundleSize || payload <= 0 || payload % aesBlockSize != 0)
        return -1;
    return int(payload);
}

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

// Decrypts one key block into `out` (room for keyBlockSize bytes); the plaintext length or -1.
int decryptKeyBlock(EVP_PKEY_CTX* ctx, const char* block, unsigned char* out)
{
    size_t length = VynResource::keyBlockSize;
    if (EVP_PKEY_decrypt(ctx, out, &length, reinterpret_cast<const unsigned char*>(block),
                         VynResource::keyBlockSize) <= 0)
        return -1;
    return int(length);
}

// The length of a plaintext without its PKCS#7 padding, or -1 when the padding is wrong.
int unpaddedLength(const char* plaintext, int size)
{
    const int padding = static_cast<unsigned char>(plaintext[size - 1]);
    if (padding < 1 || padding > aesBlockSize || padding > size)
        return -1;
    const bool sound = std::all_of(plaintext + size - padding, plaintext + size,
                                   [padding](char c) { return static_cast<unsigned char>(c) == padding; });
    return sound ? size - padding : -1;
}

// AES-256-CBC under the content key that the two key blocks hold. Padding is checked by
// unpaddedLength, so that whole blocks can be decrypted in place, piece by piece.
class PayloadCipher
{
public:
    bool start(const char* blockA, const char* blockB, const VynBundleKey& key)
    {
        ContentKey contentKey;
        if (key.iv().size() != aesBlockSize || !unwrapContentKey(blockA, blockB, key, contentKey))
            return false;
        m_ctx.reset(EVP_CIPHER_CTX_new());
        return m_ctx
            && EVP_DecryptInit_ex(m_ctx.get(), EVP_aes_256_cbc(), nullptr, contentKey.bytes,
                                  reinterpret_cast<const unsigned char*>(key.iv().constData())) == 1
            && EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) == 1;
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
    // The content key; wiped when it goes out of scope.
    struct ContentKey
    {
        unsigned char bytes[contentKeyScratch];
        ~ContentKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
    };

    // Key block A's plaintext followed by key block B's; it must give the 32 AES key bytes and
    // fit the content key buffer.
    static bool unwrapContentKey(const char* blockA, const char* blockB, const VynBundleKey& key,
                                 ContentKey& contentKey)
    {
        const VynPkeyPtr privateKey = readPrivateKey(key);
        if (!privateKey)
            return false;
        const VynPkeyCtxPtr ctx(EVP_PKEY_CTX_new(privateKey.get(), nullptr));
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0
            || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
            return false;
        const int lengthA = decryptKeyBlock(ctx.get(), blockA, contentKey.bytes);
        const int lengthB =
            lengthA < 0 ? -1 : decryptKeyBlock(ctx.get(), blockB, contentKey.bytes + lengthA);
        const int total = lengthA + lengthB;
        return lengthB >= 0 && total >= aesKeySize && total <= contentKeyCapacity;
    }

    VynCipherCtxPtr m_ctx;
};

// Reads the bundle in `file` into `bundle` and decrypts its payload in place; the plaintext
// length, or -1.
int readAndDecrypt(QFile& file, int payload, QByteArray& bundle)
{
    char* data = bundle.data();
    const int blockB = VynResource::keyBlockSize + payload;
    const bool keyBlocksRead = file.read(data, VynResource::keyBlockSize) == VynResource::keyBlockSize
        && file.seek(blockB)
        && file.read(data + blockB, VynResource::keyBlockSize) == VynResource::keyBlockSize
        && file.seek(VynResource::keyBlockSize);
    PayloadCipher cipher;
    if (!keyBlocksRead || !cipher.start(data, data + blockB, VynBundleKey::builtIn()))
        return -1;
    for (int offset = 0; offset < payload; offset += loadChunkSize) {
        char* piece = data + VynResource::keyBlockSize + offset;
        const int size = std::min(loadChunkSize, payload - offset);
        if (file.read(piece, size) != size || !cipher.update(piece, piece, size))
            return -1;
    }
    return unpaddedLength(data + VynResource::keyBlockSize, payload);
}

} // namespace

VynResource::VynResource(const QString& path)
    : m_path(path)
{
}

bool VynResource::load() const
{
    if (m_path.isEmpty())
        return false;
    const QFileInfo info(m_path);
    const int payload = payloadSize(info.size());
    if (!info.exists() || !info.isFile() || payload < 0)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One buffer holds the file and, decrypted in place, the resource file.
    auto bundle = std::make_unique<QByteArray>(int(info.size()), Qt::Uninitialized);
    VynHugePages::advise(*bundle);
    const int length = readAndDecrypt(file, payload, *bundle);
    ERR_clear_error();
    const char* resourceFile = bundle->constData() + keyBlockSize;
    if (length < 0 || !VynResourceTree::isSound(resourceFile, length)
        || !QResource::registerResource(reinterpret_cast<const uchar*>(resourceFile)))
        return false;
    // The resource system now reads these bytes in place until the process ends.
    bundle.release();
    return true;
}

std::unique_ptr<QByteArray> VynResource::decrypt(const QByteArray& bundle)
{
    return decrypt(bundle, VynBundleKey::builtIn());
}

std::unique_ptr<QByteArray> VynResource::decrypt(const QByteArray& bundle, const VynBundleKey& key)
{
    const int payload = payloadSize(bundle.size());
    if (payload < 0)
        return nullptr;
    const char* data = bundle.constData();
    PayloadCipher cipher;
    auto plaintext = std::make_unique<QByteArray>(payload, Qt::Uninitialized);
    const bool decrypted = cipher.start(data, data + keyBlockSize + payload, key)
        && cipher.update(data + keyBlockSize, plaintext->data(), payload);
    // Leave no stale entries for other users of the library's error queue.
    ERR_clear_error();
    const int length = decrypted ? unpaddedLength(plaintext->constData(), payload) : -1;
    if (length < 0)
        return nullptr;
    plaintext->resize(length);
    return plaintext;
}
