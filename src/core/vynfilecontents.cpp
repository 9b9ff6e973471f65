#include "vynfilecontents.h"

#include "vynfilename.h"
#include "vynhugepages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Reason = VynFileFailure::Reason;

constexpr qint64 readPieceSize = 64 * 1024;
// How much a read takes between two looks at its progress.
constexpr qint64 progressStepSize = 16 * 1024 * 1024;
constexpr qint64 textPieceSize = 16 * 1024 * 1024;

VynFileFailure lastError()
{
    return VynFileFailure::fromErrno(errno);
}

VynFileFailure notAFile(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? VynFileFailure::of(Reason::IsDirectory, EISDIR)
                                 : VynFileFailure::of(Reason::NotRegular);
}

// Reads until `size` bytes are in `buffer` or the file ends: the count read, or -1.
qint64 readFully(int fd, char* buffer, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t read = ::read(fd, buffer + done, size_t(size - done));
        if (read > 0)
            done += read;
        else if (read == 0)
            break;
        else if (errno != EINTR)
            return -1;
    }
    return done;
}

// Hands `data` to `use` in pieces that each end before a byte that starts a character, so that
// no character is split between two pieces; stops when `use` answers false.
template <typename Use>
void forEachTextPiece(const char* data, int size, Use use)
{
    for (int offset = 0; offset < size;) {
        int end = int(std::min<qint64>(size, qint64(offset) + textPieceSize));
        for (int back = 0; back < 3 && end < size && (uchar(data[end]) & 0xC0) == 0x80; ++back)
            --end;
        if (!use(data + offset, end - offset))
            return;
        offset = end;
    }
}

// The UTF-8 decoding drops a byte-order mark that begins its input: only the one that begins the
// file goes, one that begins a later piece is text.
QString textOfPiece(const char* piece, int size, bool first)
{
    QString text = QString::fromUtf8(piece, size);
    const char byteOrderMark[] = "\xEF\xBB\xBF";
    if (!first && size >= 3 && std::equal(piece, piece + 3, byteOrderMark))
        text.prepend(QChar(0xFEFF));
    return text;
}

}  // namespace

VynFileResult<VynFileDescriptor> VynFileContents::openRegular(const QString& path)
{
    const std::optional<QByteArray> native = VynFileName::toBytes(path);
    if (!native)
        return VynFileFailure::of(Reason::NotFound);
    struct stat info;
    if (::stat(native->constData(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return notAFile(info);
    VynFileDescriptor fd(::open(native->constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen())
        return lastError();
    // What was opened may have been put there after the look-up.
    if (::fstat(fd.get(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return notAFile(info);
    return VynFileResult<VynFileDescriptor>(std::move(fd));
}

VynFileResult<QByteArray> VynFileContents::readResource(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return VynFileFailure::of(Reason::NotFound, ENOENT);
    if (info.isDir())
        return VynFileFailure::of(Reason::IsDirectory, EISDIR);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return VynFileFailure::of(Reason::Io, EIO);
    return file.readAll();
}

VynFileResult<QByteArray> VynFileContents::read(const QString& path, VynProgress* progress)
{
    if (VynFileName::isResource(path))
        return readResource(path);
    VynFileResult<VynFileDescriptor> opened = openRegular(path);
    if (!opened.ok())
        return opened.failure();
    struct stat info;
    if (::fstat(opened.value().get(), &info) != 0)
        return lastError();
    if (info.st_size > maximumReadSize)
        return VynFileFailure::of(Reason::TooLarge);
    return readAll(opened.value().get(), info.st_size, maximumReadSize, progress);
}

VynFileResult<QByteArray> VynFileContents::readAll(int fd, qint64 expectedSize, qint64 limit,
                                                   VynProgress* progress)
{
    QByteArray bytes;
    if (expectedSize > 0 && expectedSize <= limit) {
        bytes = QByteArray(int(expectedSize), Qt::Uninitialized);
        VynHugePages::advise(bytes);
        qint64 length = 0;
        while (length < expectedSize) {
            if (!VynProgress::goesOn(progress))
                return VynFileFailure::of(Reason::Cancelled);
            const qint64 step = std::min(progressStepSize, expectedSize - length);
            const qint64 read = readFully(fd, bytes.data() + length, step);
            if (read < 0)
                return lastError();
            length += read;
            VynProgress::report(progress, length, expectedSize);
            if (read < step)
                break;
        }
        // A file that has shrunk since its size was taken gives fewer bytes.
        bytes.truncate(int(length));
        bytes.squeeze();
    }
    // The rest: all of a file that reports no size, or what a file has gained meanwhile.
    char piece[readPieceSize];
    for (;;) {
        if (!VynProgress::goesOn(progress))
            return VynFileFailure::of(Reason::Cancelled);
        const qint64 length = readFully(fd, piece, readPieceSize);
        if (length < 0)
            return lastError();
        if (length == 0)
            return bytes;
        if (bytes.size() + length > limit)
            return VynFileFailure::of(Reason::TooLarge);
        bytes.append(piece, int(length));
    }
}

std::optional<QString> VynFileContents::textOf(const QByteArray& bytes, int maximumLength)
{
    const int zero = bytes.indexOf('\0');
    const int size = zero < 0 ? bytes.size() : zero;
    // A byte gives at most one character.
    if (size <= maximumLength)
        return QString::fromUtf8(bytes.constData(), size);
    // More bytes may still be short enough text: count the characters first, without holding
    // them, and make the string only when it fits.
    qint64 length = 0;
    forEachTextPiece(bytes.constData(), size, [&](const char* piece, int pieceSize) {
        length += textOfPiece(piece, pieceSize, piece == bytes.constData()).size();
        return length <= maximumLength;
    });
    if (length > maximumLength)
        return std::nullopt;
    QString text;
    text.reserve(int(length));
    forEachTextPiece(bytes.constData(), size, [&](const char* piece, int pieceSize) {
        text += textOfPiece(piece, pieceSize, piece == bytes.constData());
        return true;
    });
    return text;
}
