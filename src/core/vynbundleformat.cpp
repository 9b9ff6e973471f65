#include "vynbundleformat.h"

#include "vynssl.h"

#include <openssl/rsa.h>

int VynBundleFormat::payloadSize(qint64 bundleSize)
{
    const qint64 payload = bundleSize - minimumBundleSize;
    if (bundleSize > maximumBundleSize || payload <= 0 || payload % aesBlockSize != 0)
        return -1;
    return int(payload);
}

QByteArray VynBundleFormat::encryptKeyBlock(EVP_PKEY* publicKey, const unsigned char* plain,
                                            int size)
{
    const VynPkeyCtxPtr ctx(publicKey ? EVP_PKEY_CTX_new(publicKey, nullptr) : nullptr);
    if (!ctx || EVP_PKEY_get_size(publicKey) != keyBlockSize || size > maximumKeyPartSize
        || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return QByteArray();
    QByteArray block(keyBlockSize, Qt::Uninitialized);
    size_t length = size_t(block.size());
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &length, plain,
                         size_t(size)) <= 0
        || length != size_t(keyBlockSize))
        return QByteArray();
    return block;
}

int VynBundleFormat::decryptKeyBlock(EVP_PKEY_CTX* ctx, const char* block, unsigned char* out)
{
    size_t length = keyBlockSize;
    if (EVP_PKEY_decrypt(ctx, out, &length, reinterpret_cast<const unsigned char*>(block),
                         keyBlockSize) <= 0)
        return -1;
    return int(length);
}
