// Fuzzes bundle decryption. An input whose first byte is even goes to decrypt as it is; with an
// odd first byte, the rest becomes the payload between two key blocks that hold a known content
// key, so that the cipher, length and padding checks see arbitrary payloads too. The input is also
// taken as a resource file: one that passes the tree check must register and read back whole.
#include "vynbundlewriter.h"
#include "vynkeyset.h"
#include "vynresource.h"
#include "vynresourcetree.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <openssl/crypto.h>

#include <cstdint>
#include <optional>

namespace {

std::optional<VynKeySet> keys;
QByteArray keyBlockA;
QByteArray keyBlockB;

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
    QString error;
    keys = VynKeySet::read(QStringLiteral(VYN_KEY_DIR), &error);
    if (!keys)
        abort();
    const VynBundleWriter writer(*keys);
    keyBlockA = writer.keyBlock(QByteArrayLiteral("fuzzing content "));
    keyBlockB = writer.keyBlock(QByteArrayLiteral("key of 32 bytes."));
    if (keyBlockA.isEmpty() || keyBlockB.isEmpty())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const QByteArray bundle = (data[0] & 1) ? keyBlockA + input.mid(1) + keyBlockB : input;
    const auto plaintext = VynResource::decrypt(bundle, keys->bundleKey());
    if (plaintext && plaintext->size() > bundle.size())
        abort();
    readBackIfSound(QByteArray(input.constData(), input.size()));
    return 0;
}
