#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Whole-file reading and writing for script.
//
// Writing goes to a temporary file beside the target that is renamed over it once every byte
// has reached it, so a failed write (disk full, file size limit, I/O error) leaves the earlier
// contents as they were. The target keeps its permissions, and a link is written through to the
// file it points to. Only where no temporary file can be created beside the target is the target
// written directly.
class VynFileContents
{
public:
    // The whole file; nothing when it does not exist, cannot be opened or reading fails.
    static std::optional<QByteArray> read(const QString& path);

    // The rest of the open `file`, read into one buffer of `expectedSize` bytes, the size the
    // file had when it was looked up. A file that has grown or shrunk since is still read to its
    // end, and one that reports no size (as files under /proc do) is read piece by piece.
    static std::optional<QByteArray> read(QFile& file, qint64 expectedSize);

    // Creates the missing parent directories, then replaces the file's contents with `bytes`.
    // True only when every byte was written and the file is in place.
    static bool write(const QString& path, const QByteArray& bytes);

    // The bytes as UTF-8 text up to, not including, the first zero byte.
    static QString textOf(const QByteArray& bytes);
};
