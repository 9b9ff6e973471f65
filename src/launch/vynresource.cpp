#include "vynresource.h"

#include "vynssl.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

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

// The content key; wiped when it goes out of scope.
struct ContentKey
{
    unsigned char bytes[contentKeyScratch];
    ~ContentKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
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

// Decrypts one key block into `out` (room for keyBlockSize bytes); the plaintext length or -1.
int decryptKeyBlock(EVP_PKEY_CTX* ctx, const char* block, unsigned char* out)
{
    size_t length = VynResource::keyBlockSize;
    if (EVP_PKEY_decrypt(ctx, out, &length, reinterpret_cast<const unsigned char*>(block),
                         VynResource::keyBlockSize) <= 0)
        return -1;
    return int(length);
}

// Key block A's plaintext followed by key block B's; it must give the 32 AES key bytes and fit
// the content key buffer.
bool unwrapContentKey(const QByteArray& bundle, const VynBundleKey& key, ContentKey& contentKey)
{
    const VynPkeyPtr privateKey = readPrivateKey(key);
    if (!privateKey)
        return false;
    const VynPkeyCtxPtr ctx(EVP_PKEY_CTX_new(privateKey.get(), nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return false;
    const int lengthA = decryptKeyBlock(ctx.get(), bundle.constData(), contentKey.bytes);
    if (lengthA < 0)
        return false;
    const int lengthB =
        decryptKeyBlock(ctx.get(), bundle.constData() + bundle.size() - VynResource::keyBlockSize,
                        contentKey.bytes + lengthA);
    if (lengthB < 0)
        return false;
    const int total = lengthA + lengthB;
    return total >= aesKeySize && total <= contentKeyCapacity;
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
    if (!info.exists() || !info.isFile() || info.size() > maximumBundleSize)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto bundle = std::make_unique<QByteArray>(file.readAll());
    file.close();
    if (bundle->size() != info.size())
        return false;
    // Decrypting in place keeps the peak at one copy of the bundle.
    char* payload = bundle->data() + keyBlockSize;
    if (decryptPayload(*bundle, payload, VynBundleKey::builtIn()) < 0)
        return false;
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(payload)))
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
    if (bundle.size() < minimumBundleSize)
        return nullptr;
    auto plaintext = std::make_unique<QByteArray>(bundle.size() - minimumBundleSize, Qt::Uninitialized);
    const int length = decryptPayload(bundle, plaintext->data(), key);
    if (length < 0)
        return nullptr;
    plaintext->resize(length);
    return plaintext;
}

int VynResource::decryptPayload(const QByteArray& bundle, char* out, const VynBundleKey& key)
{
    const int payloadSize = bundle.size() - minimumBundleSize;
    if (payloadSize <= 0 || payloadSize % aesBlockSize != 0 || key.iv().size() != aesBlockSize)
        return -1;
    ContentKey contentKey;
    const bool unwrapped = unwrapContentKey(bundle, key, contentKey);
    const VynCipherCtxPtr ctx(unwrapped ? EVP_CIPHER_CTX_new() : nullptr);
    int updateLength = 0;
    int finalLength = 0;
    const bool decrypted = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, contentKey.bytes,
                              reinterpret_cast<const unsigned char*>(key.iv().constData())) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out), &updateLength,
                             reinterpret_cast<const unsigned char*>(bundle.constData()) + keyBlockSize,
                             payloadSize) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out) + updateLength,
                               &finalLength) == 1;
    if (!decrypted) {
        // Leave no stale entries for other users of the library's error queue.
        ERR_clear_error();
        return -1;
    }
    return updateLength + finalLength;
}
