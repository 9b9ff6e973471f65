#pragma once

#include "vynbundlekey.h"

#include <QByteArray>
#include <QString>

#include <memory>

// One encrypted resource bundle file. A bundle is key block A (256 bytes), the AES-256-CBC
// encrypted Qt binary resource file, and key block B (256 bytes); the two key blocks are
// RSA-encrypted parts of the content key.
class VynResource
{
public:
    static constexpr int keyBlockSize = 256;
    static constexpr int minimumBundleSize = 2 * keyBlockSize;

    explicit VynResource(const QString& path);

    const QString& path() const { return m_path; }

    // Reads, decrypts and registers the bundle under ":/". The decrypted bytes stay allocated
    // for the rest of the process, because the resource system reads them in place.
    bool load() const;

    // The decrypted resource file, or null when the bundle does not open with the key.
    static std::unique_ptr<QByteArray> decrypt(const QByteArray& bundle);
    static std::unique_ptr<QByteArray> decrypt(const QByteArray& bundle, const VynBundleKey& key);

private:
    QString m_path;
};
