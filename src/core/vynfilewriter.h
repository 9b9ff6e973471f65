#pragma once

#include "vynfilefailure.h"
#include "vynprogress.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file writing for script. Paths are text in the form VynFileName gives names; the files of
// the bundles (paths that begin with ":") are read-only. Missing parent directories are made
// first, and a link at the end of the path is written through to the file it leads to.
//
// Writing keeps what the target is:
// - A regular file, or a new one, is replaced as a whole: the contents go to a temporary file
//   beside it, which takes the target's owner, group, permissions and extended attributes (its
//   access control list among them) before it holds a byte, and is renamed over it once every
//   byte has reached the disk. A failed write leaves the earlier contents as they were. The
//   temporary file has no name until it is moved into place where the file system can make such
//   files; elsewhere it has one of ours, and a process killed meanwhile leaves it behind until a
//   later write in that folder removes it.
// - A regular file with other hard links, one whose owner, group or attributes the temporary file
//   cannot take, and one where no file can be made beside it is written in place, so that every
//   name keeps seeing one file that keeps what it has. The new contents must fit first: a write
//   that the disk, the quota or the process's file size limit would not take fails without
//   touching the file. A write in place that is cut off (the process killed meanwhile) leaves the
//   new contents up to that point and the old ones after it.
// - A file of the kernel's own file systems (/proc, /sys, ...) is written in place, at once.
// - A pipe, device or socket is opened and written as it is, without waiting for a reader: a pipe
//   that nobody reads fails at once, and one that has not taken everything within
//   specialFileTimeoutMs fails then.
// A file that nobody may write (no write permission in its mode) is not written, whoever asks.
//
// Given a progress, a write reports the bytes written and answers a cancellation (failing as
// Cancelled) so that the file is either written whole or left as it was: a replacement stops at
// any point before its contents are moved into place; a write in place or to a kernel file stops
// only before its first byte; a write to a pipe or device stops between pieces.
class VynFileWriter
{
public:
    static constexpr int specialFileTimeoutMs = 30000;

    // Nothing when every byte was written and the file is in place, else why not.
    static std::optional<VynFileFailure> write(const QString& path, const QByteArray& bytes,
                                               VynProgress* progress = nullptr);
};
