#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The digest that makes damage to a bundle show: a SHA-256 of its whole resource file (the SHA-256
// of the SHA-256s of its pieces of 1 MiB, so that threads share the work), kept as a file of that
// resource file itself (digestPath), so that the bundle format stays as it is. The digest is taken
// with its own 32 bytes read as zeros. The packer makes room for it with a file of
// random bytes (which stays uncompressed) and seals the resource file once it is compiled; a
// resource file without the entry, as older bundles and wrapped ones have, carries no digest.
class VynBundleDigest
{
public:
    static constexpr int size = 32;
    // The entry's path inside the resource file: ":/.vyn-bundle/payload.sha256" once registered.
    static const QStringList digestPath;

    enum class Check { Absent, Sound, Mismatch };

    // The placeholder the packer compiles in at digestPath: random, so that no compression takes it.
    static QByteArray placeholder();

    // Writes the digest of `resourceFile` into its entry; false when it has none, or a compressed
    // one, with the reason in `error`.
    static bool seal(QByteArray& resourceFile, QString* error);

    // Whether the resource file at `data`, which passed VynResourceTree::isSound, holds the digest
    // of itself. An entry of another size, or a compressed one, is a mismatch.
    static Check check(const char* data, qint64 length);
};
