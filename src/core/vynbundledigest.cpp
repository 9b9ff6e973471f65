#include "vynbundledigest.h"

#include "vynresourcetree.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// The SHA-256 of the `length` bytes at `data`, the entry's bytes at `entry` read as zeros.
QByteArray digestOf(const char* data, qint64 length, qint64 entry)
{
    static const QByteArray zeros(VynBundleDigest::size, '\0');
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // addData takes an int: the resource file is fed in pieces.
    const auto add = [&sha](const char* from, qint64 count) {
        constexpr qint64 piece = 1 << 30;
        for (qint64 done = 0; done < count; done += piece)
            sha.addData(from + done, int(qMin(piece, count - done)));
    };
    add(data, entry);
    sha.addData(zeros);
    add(data + entry + VynBundleDigest::size, length - entry - VynBundleDigest::size);
    return sha.result();
}

}  // namespace

const QStringList VynBundleDigest::digestPath{QStringLiteral(".vyn-bundle"),
                                              QStringLiteral("payload.sha256")};

QByteArray VynBundleDigest::placeholder()
{
    QByteArray bytes(size, Qt::Uninitialized);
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
