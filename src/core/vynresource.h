#pragma once

#include "vynbundlekey.h"

#include <QByteArray>
#include <QString>

#include <memory>

// One encrypted resource bundle file (format in VynBundleFormat): reading, decrypting and
// registering it with the resource system, with the reason when that fails.
class VynResource
{
public:
    enum class Failure {
        None,
        NoPath,
        NotFound,
        NotAFile,
        Unreadable,
        TooSmall,
        TooLarge,
        KeyUnusable,
        OtherKeySet,
        CutShort,  // key block A opens, the end is missing (or its last bytes are altered)
        Altered,   // the resource file differs from the digest packed with it
        Damaged,
    };

    explicit VynResource(const QString& path);

    const QString& path() const { return m_path; }

    // Reads, decrypts with `key` and registers the bundle under ":/". The decrypted bytes stay
    // allocated for the rest of the process, because the resource system reads them in place.
    Failure load(const VynBundleKey& key) const;

    // The decrypted resource file, or null, with the reason in `failure` when one is given. Its
    // digest (VynBundleDigest) is not looked at: `digestMarked`, when given, says whether the
    // bundle's content key says it carries one (see digestHolds).
    static std::unique_ptr<QByteArray> decrypt(const QByteArray& bundle, const VynBundleKey& key,
                                               Failure* failure = nullptr,
                                               bool* digestMarked = nullptr);

    // The decrypted resource file as load() would register it: sound (VynResourceTree) and as it
    // was packed (its digest). Null with the reason in `failure`, and for a resource file that is
    // not sound, what is wrong with it in `problem`.
    static std::unique_ptr<QByteArray> open(const QByteArray& bundle, const VynBundleKey& key,
                                            Failure* failure, QString* problem);

    // The reason as words for a message ("no such file", "made with another key set", ...).
    static QString describe(Failure failure);

private:
    QString m_path;
};
