#pragma once

#include "vynbundlekey.h"
#include "vynbundleformat.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A bundle key set on disk: private_key.pem (RSA 2048, traditional PEM under DES-EDE3-CBC),
// public_key.pem, passphrase (18 ASCII characters) and iv (16 bytes as hex).
class VynKeySet
{
public:
    static constexpr int passphraseLength = 18;

    // Reads the set in `dir`; on failure `error` says what is wrong with it.
    static std::optional<VynKeySet> read(const QString& dir, QString* error);
    // Reads only what writing bundles needs, public_key.pem and iv, so that a folder without the
    // private key and its passphrase will do for packing. The set's bundle key opens nothing.
    static std::optional<VynKeySet> readForWriting(const QString& dir, QString* error);
    // Writes a fresh set into `dir`, which must not hold one yet.
    static bool generate(const QString& dir, QString* error);

    const QByteArray& publicKeyPem() const { return m_publicKeyPem; }
    const QByteArray& iv() const { return m_bundleKey.iv(); }
    const VynBundleKey& bundleKey() const { return m_bundleKey; }

private:
    VynKeySet(const VynBundleKey& bundleKey, const QByteArray& publicKeyPem);

    VynBundleKey m_bundleKey;
    QByteArray m_publicKeyPem;
};
