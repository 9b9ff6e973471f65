#include "vyndigest.h"

#include "vynfilecontents.h"
#include "vynfilename.h"

#include <cerrno>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

static constexpr qint64 fileChunkSize = 1 << 20;

// The algorithm of each code, the code being its index. The toolkit's own list has grown beyond
// these (Qt 6 adds BLAKE2 from 15 on); script's codes stay these fifteen.
static constexpr QCryptographicHash::Algorithm algorithmsByCode[] = {
    QCryptographicHash::Md4,          QCryptographicHash::Md5,
    QCryptographicHash::Sha1,         QCryptographicHash::Sha224,
    QCryptographicHash::Sha256,       QCryptographicHash::Sha384,
    QCryptographicHash::Sha512,       QCryptographicHash::Keccak_224,
    QCryptographicHash::Keccak_256,   QCryptographicHash::Keccak_384,
    QCryptographicHash::Keccak_512,   QCryptographicHash::RealSha3_224,
    QCryptographicHash::RealSha3_256, QCryptographicHash::RealSha3_384,
    QCryptographicHash::RealSha3_512,
};

// Whether the file read through `fd` is still, as `before` found it, the one at `path`, with the
// same size and modification time.
static bool unchangedSince(const struct stat& before, int fd, const QByteArray& path)
{
    struct stat now;
    struct stat named;
    return ::fstat(fd, &now) == 0 && ::stat(path.constData(), &named) == 0
        && now.st_size == before.st_size && now.st_mtim.tv_sec == before.st_mtim.tv_sec
        && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec && named.st_dev == now.st_dev
        && named.st_ino == now.st_ino;
}

std::optional<QCryptographicHash::Algorithm> VynDigest::algorithmForCode(int code)
{
    if (code < 0 || code >= int(std::size(algorithmsByCode)))
        return std::nullopt;
    return algorithmsByCode[code];
}

QString VynDigest::hash(const QByteArray& bytes, int code, const QString& format,
                        VynProgress* progress)
{
    const std::optional<QCryptographicHash::Algorithm> algorithm = algorithmForCode(code);
    if (!algorithm)
        return QString();
    if (!progress)
        return encode(QCryptographicHash::hash(bytes, *algorithm), format);
    QCryptographicHash digest(*algorithm);
    for (qint64 offset = 0; offset < bytes.size(); offset += fileChunkSize) {
        if (!VynProgress::goesOn(progress))
            return QString();
        const int size = int(qMin<qint64>(fileChunkSize, bytes.size() - offset));
        digest.addData(bytes.constData() + offset, size);
        progress->report(offset + size, bytes.size());
    }
    return encode(digest.result(), format);
}

QString VynDigest::fileMd5(const QString& path, VynProgress* progress)
{
    if (VynFileName::isResource(path)) {
        const VynFileResult<QByteArray> contents = VynFileContents::readResource(path);
        return contents.ok() ? hash(contents.value(), QCryptographicHash::Md5, QStringLiteral("hex"))
                             : QString();
    }
    const VynFileResult<VynFileDescriptor> file = VynFileContents::openRegular(path);
    struct stat info;
    if (!file.ok() || ::fstat(file.value().get(), &info) != 0)
        return QString();
    // What the file holds as the call begins: bytes that another program appends meanwhile are
    // left out, so that a growing file cannot keep the call going. A file that tells no size (those
    // of /proc and /sys) is read to its end, as far as a read of the whole file would go.
    const bool toldItsSize = info.st_size > 0;
    qint64 left = toldItsSize ? qint64(info.st_size) : VynFileContents::maximumReadSize + 1;
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray chunk(fileChunkSize, Qt::Uninitialized);
    while (left > 0) {
        if (!VynProgress::goesOn(progress))
            return QString();
        const ssize_t read = ::read(file.value().get(), chunk.data(),
                                    size_t(qMin<qint64>(chunk.size(), left)));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        md5.addData(chunk.constData(), int(read));
        left -= read;
        if (toldItsSize)
            VynProgress::report(progress, info.st_size - left, info.st_size);
    }
    if (!toldItsSize && left == 0)
        return QString();
    // A file that another program cut, grew, rewrote or replaced meanwhile: the digest would be of
    // contents it never held as a whole.
    if (toldItsSize && (left > 0 || !unchangedSince(info, file.value().get(), VynFileName::toBytes(path).value_or(QByteArray()))))
        return QString();
    return encode(md5.result(), QStringLiteral("hex"));
}

QString VynDigest::encode(const QByteArray& digest, const QString& format)
{
    const QByteArray text = format == QLatin1String("base64") ? digest.toBase64() : digest.toHex();
    return QString::fromLatin1(text);
}
