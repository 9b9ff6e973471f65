#pragma once

#include "vynfiledescriptor.h"
#include "vynfilefailure.h"

#include <QByteArray>
#include <QString>

// Whole-file reading for script. Paths are text in the form VynFileName gives names, so that
// every file a listing shows can be read.
//
// Only regular files are read, and only whole: a pipe, device or socket is refused after a look
// at what it is, before it is opened, so that nothing blocks or runs forever; a file larger than
// maximumReadSize is refused before a byte is read.
class VynFileContents
{
public:
    // The largest file read whole: 1 000 000 000 bytes. Each byte gives at most one character,
    // so the text of any file within it also fits one string.
    static constexpr qint64 maximumReadSize = 1000000000;

    static VynFileResult<QByteArray> read(const QString& path);

    // A regular file opened for reading, for callers that read it themselves; directories,
    // pipes, devices and sockets fail without being opened.
    static VynFileResult<VynFileDescriptor> openRegular(const QString& path);

    // The rest of the open file `fd`, read into one buffer of `expectedSize` bytes, the size the
    // file had when it was looked up. A file that has grown or shrunk since is still read to its
    // end, and one that reports no size (as files under /proc do) is read piece by piece; past
    // `limit` bytes the read fails as too large.
    static VynFileResult<QByteArray> readAll(int fd, qint64 expectedSize,
                                             qint64 limit = maximumReadSize);

    // The bytes as UTF-8 text up to, not including, the first zero byte.
    static QString textOf(const QByteArray& bytes);
};
