/*
 * Computes, stores and checks a digest that lies inside the very data it covers. Sealing and
 * checking both find the entry through VynResourceTree::findFile and hand its offset to digestOf,
 * which reads those bytes as zeros, so that the result is the same before and after the digest is
 * written. The placeholder has to be compiled in before sealing, which overwrites bytes in place
 * and makes no room.
 */
#include "vynbundledigest.h"

#include "vynresourcetree.h"

#include <QRandomGenerator>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The piece size is part of the digest's definition: with another one, bundles sealed earlier no
// longer match. The thread count changes only the speed.
constexpr qint64 pieceSize = 1 << 20;
constexpr int digestThreads = 8;

// The SHA-256 of the piece of `length` bytes at `from` that begins `offset` bytes into the resource
// file, with the entry's bytes at `entry` read as zeros.
void pieceDigest(const char* from, qint64 offset, qint64 length, qint64 entry, unsigned char* out)
{
    const qint64 entryEnd = entry + VynBundleDigest::size;
    if (entryEnd <= offset || entry >= offset + length) {
        EVP_Digest(from, size_t(length), out, nullptr, EVP_sha256(), nullptr);
        return;
    }
    // The data is const, so the zeros go into a copy. The entry may straddle two pieces: at
    // 1048566, piece 0 has its last 10 bytes cleared and piece 1 its first 22.
    QByteArray copy(from, int(length));
    const qint64 start = qMax(entry, offset) - offset;
    const qint64 end = qMin(entryEnd, offset + length) - offset;
    std::fill(copy.begin() + start, copy.begin() + end, '\0');
    EVP_Digest(copy.constData(), size_t(length), out, nullptr, EVP_sha256(), nullptr);
}

// The digest of the `length` bytes at `data`, the entry's bytes at `entry` read as zeros: the
// SHA-256 of the SHA-256s of its pieces of 1 MiB, which threads take in turn, so that checking a
// large bundle costs little more than decrypting it.
QByteArray digestOf(const char* data, qint64 length, qint64 entry)
{
    const qint64 pieces = (length + pieceSize - 1) / pieceSize;
    QByteArray digests(int(pieces * SHA256_DIGEST_LENGTH), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(digests.data());
    std::atomic<qint64> next{0};
    // The atomic counter gives each piece to one thread, and each piece has its own slot in
    // `digests`, so no lock is needed and the finishing order does not matter.
    const auto work = [&] {
        for (qint64 piece = next++; piece < pieces; piece = next++) {
            const qint64 offset = piece * pieceSize;
            pieceDigest(data + offset, offset, qMin(pieceSize, length - offset), entry,
                        out + piece * SHA256_DIGEST_LENGTH);
        }
    };
    // This thread works too, hence the minus one, and a helper needs four pieces: 3 pieces start
    // none, 10 at most two. An unknown processor count reads as 0 and is bounded to no helpers.
    const qint64 helpers = qBound<qint64>(0, qMin<qint64>(std::thread::hardware_concurrency(),
                                                          digestThreads) - 1, pieces / 4);
    std::vector<std::thread> threads;
    for (qint64 i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    QByteArray digest(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    EVP_Digest(digests.constData(), size_t(digests.size()),
               reinterpret_cast<unsigned char*>(digest.data()), nullptr, EVP_sha256(), nullptr);
    return digest;
}

}  // namespace

const QStringList VynBundleDigest::digestPath{QStringLiteral(".vyn-bundle"),
                                              QStringLiteral("payload.sha256")};

QByteArray VynBundleDigest::placeholder()
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The generator fills 32-bit words, so `size` must stay a multiple of four.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

bool VynBundleDigest::seal(QByteArray& resourceFile, QString* error)
{
    const auto entry = VynResourceTree::findFile(resourceFile.constData(), resourceFile.size(),
                                                 digestPath);
    if (!entry || entry->compressed || entry->size != size) {
        *error = QStringLiteral("the resource file holds no room for its digest at %1")
                     .arg(digestPath.join(QLatin1Char('/')));
        return false;
    }
    const QByteArray digest = digestOf(resourceFile.constData(), resourceFile.size(), entry->offset);
    // Replacing 32 bytes by 32 keeps the length and all offsets in the resource file.
    resourceFile.replace(int(entry->offset), size, digest);
    return true;
}

VynBundleDigest::Check VynBundleDigest::check(const char* data, qint64 length)
{
    const auto entry = VynResourceTree::findFile(data, length, digestPath);
    if (!entry)
        return Check::Absent;
    if (entry->compressed || entry->size != size)
        return Check::Mismatch;
    const QByteArray kept(data + entry->offset, size);
    return digestOf(data, length, entry->offset) == kept ? Check::Sound : Check::Mismatch;
}
