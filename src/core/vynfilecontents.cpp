#include "vynfilecontents.h"

#include "vynhugepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

#include <algorithm>
#include <limits>

namespace {

// The largest buffer a QByteArray holds, with a margin for its header.
constexpr qint64 maximumBufferSize = std::numeric_limits<int>::max() - 4096;
constexpr qint64 writePieceSize = 8 * 1024 * 1024;

// Has the kernel start writing a range of the file to disk now instead of at its next writeback.
// A hint only (some file systems ignore it): the commit's data sync is what makes the data durable.
void startWriteback(const QFileDevice& file, qint64 offset, qint64 size)
{
#ifdef Q_OS_LINUX
    if (file.handle() >= 0)
        sync_file_range(file.handle(), offset, size, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file)
    Q_UNUSED(offset)
    Q_UNUSED(size)
#endif
}

// Writes `bytes` in pieces and starts the writeback of each at once, so that the disk takes the
// earlier pieces while later ones are copied, and the commit's data sync has less left to wait for.
bool writeInPieces(QFileDevice& file, const QByteArray& bytes)
{
    for (qint64 offset = 0; offset < bytes.size(); offset += writePieceSize) {
        const qint64 size = std::min(writePieceSize, bytes.size() - offset);
        if (file.write(bytes.constData() + offset, size) != size)
            return false;
        startWriteback(file, offset, size);
    }
    return true;
}

}  // namespace

std::optional<QByteArray> VynFileContents::read(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return read(file, file.size());
}

std::optional<QByteArray> VynFileContents::read(QFile& file, qint64 expectedSize)
{
    QByteArray bytes;
    if (expectedSize > 0 && expectedSize <= maximumBufferSize) {
        bytes = QByteArray(int(expectedSize), Qt::Uninitialized);
        VynHugePages::advise(bytes);
        const qint64 length = file.read(bytes.data(), expectedSize);
        if (length < 0)
            return std::nullopt;
        // A file that has shrunk since its size was taken gives fewer bytes.
        bytes.truncate(int(length));
        bytes.squeeze();
    }
    // The rest: all of a file that reports no size, or what a file has gained meanwhile.
    bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool VynFileContents::write(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An uncommitted save file removes its temporary file and leaves the target as it was.
    return writeInPieces(file, bytes) && file.commit();
}

QString VynFileContents::textOf(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}
