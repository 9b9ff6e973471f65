#pragma once

#include "vynkeyset.h"
#include "vynssl.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Writes resource bundles: a fresh random content key per bundle, split over the two
// RSA-encrypted key blocks around the AES-256-CBC encrypted resource file.
class VynBundleWriter
{
public:
    // Called while encrypting with the bytes done so far and the total.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit VynBundleWriter(const VynKeySet& keys);

    // Encrypts the file at `sourcePath` into a bundle at `bundlePath`. `carriesDigest`: the
    // resource file holds its digest (VynBundleDigest), which the content key then says, so that a
    // reader refuses the bundle should the digest go missing.
    bool write(const QString& sourcePath, const QString& bundlePath, QString* error,
               const Progress& progress = {}, bool carriesDigest = false) const;

    // `plain` (at most 245 bytes) encrypted with the public key into one key block; empty when
    // the public key is unusable or `plain` too long.
    QByteArray keyBlock(const QByteArray& plain) const;

private:
    VynPkeyPtr readPublicKey() const;

    VynKeySet m_keys;
};
