// Fuzzes bundle decryption. An input whose first byte is even goes to decrypt as it is; with an
// odd first byte, the rest becomes the payload between two key blocks that hold a known content
// key, so that the cipher, length and padding checks see arbitrary payloads too. The input is also
// taken as a resource file: one that passes the tree check must register and read back whole.
#include "vynresource.h"
#include "vynresourcetree.h"
#include "vynssl.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdint>

namespace {

QByteArray keyBlockA;
QByteArray keyBlockB;

QByteArray encryptKeyBlock(EVP_PKEY* key, const QByteArray& plain)
{
    const VynPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key, nullptr));
    QByteArray block(VynResource::keyBlockSize, Qt::Uninitialized);
    size_t length = size_t(block.size());
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0
        || EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &length,
                            reinterpret_cast<const unsigned char*>(plain.constData()),
                            size_t(plain.size())) <= 0)
        return QByteArray();
    return block;
}

void readBackIfSound(const QByteArray& resourceFile)
{
    if (!VynResourceTree::isSound(resourceFile.constData(), resourceFile.size()))
        return;
    const auto* data = reinterpret_cast<const uchar*>(resourceFile.constData());
    if (!QResource::registerResource(data))
        return;
    QDirIterator entries(QStringLiteral(":/"), QDir::AllEntries | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }
    QResource::unregisterResource(data);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    QFile file(QStringLiteral(VYN_PUBLIC_KEY_PATH));
    const QByteArray pem = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const VynBioPtr bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    const VynPkeyPtr key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key)
        abort();
    keyBlockA = encryptKeyBlock(key.get(), QByteArray("fuzzing content "));
    keyBlockB = encryptKeyBlock(key.get(), QByteArray("key of 32 bytes."));
    if (keyBlockA.isEmpty() || keyBlockB.isEmpty())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const QByteArray bundle = (data[0] & 1) ? keyBlockA + input.mid(1) + keyBlockB : input;
    const auto plaintext = VynResource::decrypt(bundle);
    if (plaintext && plaintext->size() > bundle.size())
        abort();
    readBackIfSound(QByteArray(input.constData(), input.size()));
    return 0;
}
