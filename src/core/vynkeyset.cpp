#include "vynkeyset.h"

#include "vynssl.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

namespace {

const char* const fileNames[] = { "private_key.pem", "public_key.pem", "passphrase", "iv" };
constexpr int rsaBits = 2048;

std::optional<QByteArray> readKeyFile(const QDir& dir, const char* name, QString* error)
{
    QFile file(dir.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return std::nullopt;
    }
    return file.readAll();
}

QByteArray withoutLineBreak(QByteArray text)
{
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return text;
}

bool isPrintableAscii(const QByteArray& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Owner-only files: the key set is secret.
bool writeKeyFile(const QDir& dir, const char* name, const QByteArray& content, QString* error)
{
    QSaveFile file(dir.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(content) != content.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}

QByteArray randomPassphrase()
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char random[VynKeySet::passphraseLength];
    if (RAND_bytes(random, sizeof random) != 1)
        return QByteArray();
    QByteArray passphrase;
    for (const unsigned char byte : random)
        passphrase.append(alphabet[byte % 64]);
    return passphrase;
}

QByteArray bioContents(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

// The private key in traditional PEM under DES-EDE3-CBC, and the public key, as PEM texts.
bool writeRsaKeyPair(const QByteArray& passphrase, QByteArray* privatePem, QByteArray* publicPem)
{
    const VynPkeyPtr key(EVP_RSA_gen(rsaBits));
    const VynBioPtr privateBio(BIO_new(BIO_s_mem()));
    const VynBioPtr publicBio(BIO_new(BIO_s_mem()));
    if (!key || !privateBio || !publicBio
        || PEM_write_bio_PrivateKey_traditional(
               privateBio.get(), key.get(), EVP_des_ede3_cbc(),
               reinterpret_cast<const unsigned char*>(passphrase.constData()), passphrase.size(),
               nullptr, nullptr) != 1
        || PEM_write_bio_PUBKEY(publicBio.get(), key.get()) != 1)
        return false;
    *privatePem = bioContents(privateBio.get());
    *publicPem = bioContents(publicBio.get());
    return true;
}

} // namespace

VynKeySet::VynKeySet(const VynBundleKey& bundleKey, const QByteArray& publicKeyPem)
    : m_bundleKey(bundleKey)
    , m_publicKeyPem(publicKeyPem)
{
}

std::optional<VynKeySet> VynKeySet::read(const QString& dir, QString* error)
{
    const QDir keyDir(dir);
    if (!keyDir.exists(QLatin1String(fileNames[0])) && keyDir.exists(QLatin1String(fileNames[1]))) {
        *error = QStringLiteral("the key set in %1 is only its public half, which writes bundles; "
                                "opening one needs private_key.pem and passphrase too")
                     .arg(dir);
        return std::nullopt;
    }
    const auto privatePem = readKeyFile(keyDir, fileNames[0], error);
    const auto passphrase = privatePem ? readKeyFile(keyDir, fileNames[2], error) : std::nullopt;
    const auto writing = passphrase ? readForWriting(dir, error) : std::nullopt;
    if (!writing)
        return std::nullopt;
    const QByteArray pass = withoutLineBreak(*passphrase);
    if (pass.size() != passphraseLength || !isPrintableAscii(pass)) {
        *error = QStringLiteral("the passphrase in %1 is not 18 ASCII characters").arg(dir);
        return std::nullopt;
    }
    return VynKeySet(VynBundleKey(*privatePem, pass, writing->iv()), writing->publicKeyPem());
}

std::optional<VynKeySet> VynKeySet::readForWriting(const QString& dir, QString* error)
{
    const QDir keyDir(dir);
    const auto publicPem = readKeyFile(keyDir, fileNames[1], error);
    const auto ivHex = publicPem ? readKeyFile(keyDir, fileNames[3], error) : std::nullopt;
    if (!ivHex)
        return std::nullopt;
    const QByteArray hex = ivHex->trimmed();
    const QByteArray iv = QByteArray::fromHex(hex);
    constexpr int ivSize = VynBundleFormat::ivSize;
    if (hex.size() != 2 * ivSize || iv.size() != ivSize || iv.toHex() != hex.toLower()) {
        *error = QStringLiteral("the iv in %1 is not 16 bytes of hex").arg(dir);
        return std::nullopt;
    }
    return VynKeySet(VynBundleKey(QByteArray(), QByteArray(), iv), *publicPem);
}

bool VynKeySet::generate(const QString& dir, QString* error)
{
    QDir keyDir(dir);
    for (const char* name : fileNames) {
        if (keyDir.exists(QLatin1String(name))) {
            *error = QStringLiteral("%1 already holds a key set").arg(dir);
            return false;
        }
    }
    if (!keyDir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    const QByteArray passphrase = randomPassphrase();
    constexpr int ivSize = VynBundleFormat::ivSize;
    unsigned char iv[ivSize];
    QByteArray privatePem;
    QByteArray publicPem;
    if (passphrase.isEmpty() || RAND_bytes(iv, sizeof iv) != 1
        || !writeRsaKeyPair(passphrase, &privatePem, &publicPem)) {
        *error = QStringLiteral("key generation failed");
        return false;
    }
    const QByteArray ivHex = QByteArray(reinterpret_cast<const char*>(iv), ivSize).toHex() + '\n';
    return writeKeyFile(keyDir, fileNames[0], privatePem, error)
        && writeKeyFile(keyDir, fileNames[1], publicPem, error)
        && writeKeyFile(keyDir, fileNames[3], ivHex, error)
        && writeKeyFile(keyDir, fileNames[2], passphrase, error);
}
