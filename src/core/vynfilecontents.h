#pragma once

#include "vynfiledescriptor.h"
#include "vynfilefailure.h"
#include "vynprogress.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

// Whole-file reading for script. Paths are text in the form VynFileName gives names, so that
// every file a listing shows can be read.
//
// Only regular files are read, and only whole: a pipe, device or socket is refused after a look
// at what it is, before it is opened, so that nothing blocks or runs forever; a file larger than
// maximumReadSize is refused before a byte is read. Given a progress, a read reports the bytes read
// of the file's size, and stops (failing as Cancelled) between pieces once it is cancelled.
class VynFileContents
{
public:
    // The largest file read whole: 2 GiB less 1 MiB (2 146 435 072 bytes), within what one byte
    // array holds.
    static constexpr qint64 maximumReadSize = (qint64(1) << 31) - (1 << 20);
    // The longest text returned: 1 073 741 759 characters, just within what one string holds.
    static constexpr int maximumTextLength = std::numeric_limits<int>::max() / 2 - 64;

    // The whole file; a path that begins with ":" reads a file of the bundles.
    static VynFileResult<QByteArray> read(const QString& path, VynProgress* progress = nullptr);

    // A file of the loaded bundles (":/..."), held in memory by the toolkit.
    static VynFileResult<QByteArray> readResource(const QString& path);

    // A regular file opened for reading, for callers that read it themselves; directories,
    // pipes, devices and sockets fail without being opened.
    static VynFileResult<VynFileDescriptor> openRegular(const QString& path);

    // The rest of the open file `fd`, read into one buffer of `expectedSize` bytes, the size the
    // file had when it was looked up. A file that has grown or shrunk since is still read to its
    // end, and one that reports no size (as files under /proc do) is read piece by piece; past
    // `limit` bytes the read fails as too large.
    static VynFileResult<QByteArray> readAll(int fd, qint64 expectedSize,
                                             qint64 limit = maximumReadSize,
                                             VynProgress* progress = nullptr);

    // The bytes as UTF-8 text up to, not including, the first zero byte; nothing when the text
    // would be longer than `maximumLength` characters.
    static std::optional<QString> textOf(const QByteArray& bytes,
                                         int maximumLength = maximumTextLength);
};
