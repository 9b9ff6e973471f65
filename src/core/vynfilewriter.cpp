#include "vynfilewriter.h"

#include "vynbrokenpipeguard.h"
#include "vynfiledescriptor.h"
#include "vynfilename.h"
#include "vyntemporaryfile.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/magic.h>
#endif

namespace {

using Reason = VynFileFailure::Reason;
using Outcome = std::optional<VynFileFailure>;

constexpr qint64 writePieceSize = 8 * 1024 * 1024;
constexpr int maximumLinkHops = 40;

VynFileFailure lastError()
{
    return VynFileFailure::fromErrno(errno);
}

// A path that ends in "/", "/." or "/.." can only name a folder: nothing is created for it.
bool namesAFolder(const QByteArray& path)
{
    const QByteArray last = path.mid(path.lastIndexOf('/') + 1);
    return last.isEmpty() || last == "." || last == "..";
}

QByteArray parentOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool isDirectory(const QByteArray& path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Where a chain of links at the end of `path` leads, followed as far as it goes, so that a link
// to a file not made yet names the place where that file goes. A path that is no link is itself.
VynFileResult<QByteArray> followLinks(QByteArray path)
{
    for (int hop = 0; hop < maximumLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return lastError();
        target.truncate(int(length));
        path = target.startsWith('/') ? target : parentOf(path) + '/' + target;
    }
    return VynFileFailure::of(Reason::NotFound, ELOOP);
}

// Makes `directory` and its missing parents; something other than a directory in the way fails.
Outcome makeDirectories(const QByteArray& directory)
{
    struct stat info;
    if (::stat(directory.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? Outcome() : VynFileFailure::of(Reason::Exists, ENOTDIR);
    if (errno == ENOTDIR)
        return VynFileFailure::of(Reason::Exists, ENOTDIR);
    if (errno != ENOENT)
        return lastError();
    const QByteArray parent = parentOf(directory);
    if (parent != directory) {
        if (const Outcome failure = makeDirectories(parent))
            return failure;
    }
    if (::mkdir(directory.constData(), 0777) == 0 || (errno == EEXIST && isDirectory(directory)))
        return Outcome();
    return lastError();
}

VynFileFailure cancelled()
{
    return VynFileFailure::of(Reason::Cancelled);
}

// How a write that is under way answers a cancellation: one that goes to a file of its own (the
// temporary file of a replacement, a pipe) stops between pieces; one in place, once begun, goes
// on to its end, so that the file never holds part of the new contents and part of the old.
enum class Stop { BetweenPieces, Never };

// Writes all of `bytes` from the file's current offset, in pieces, reporting each to `progress`;
// on Linux the disk starts taking each piece at once, so that a later data sync has less left to
// wait for.
Outcome writeInPieces(int fd, const QByteArray& bytes, VynProgress* progress, Stop stop)
{
    for (qint64 offset = 0; offset < bytes.size();) {
        if (stop == Stop::BetweenPieces && !VynProgress::goesOn(progress))
            return cancelled();
        const qint64 size = std::min(writePieceSize, bytes.size() - offset);
        const ssize_t written = ::write(fd, bytes.constData() + offset, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
#ifdef Q_OS_LINUX
        sync_file_range(fd, offset, written, SYNC_FILE_RANGE_WRITE);
#endif
        offset += written;
        VynProgress::report(progress, offset, bytes.size());
    }
    return Outcome();
}

// A write beyond the process's file size limit would raise SIGXFSZ, which ends the process.
Outcome checkFileSizeLimit(qint64 size)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && quint64(size) > quint64(limit.rlim_cur))
        return VynFileFailure::of(Reason::TooLarge, EFBIG);
    return Outcome();
}

// Room on the disk for the file at `fd` (now as `info` says) to hold `size` bytes, reserved
// where the file system can, estimated from its free space elsewhere.
Outcome reserveSpace(int fd, const struct stat& info, qint64 size)
{
    if (const Outcome failure = checkFileSizeLimit(size))
        return failure;
    if (size == 0)
        return Outcome();
#ifdef Q_OS_LINUX
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return Outcome();
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return lastError();
#endif
    struct statvfs space;
    if (::fstatvfs(fd, &space) != 0)
        return Outcome();
    const qint64 missing = size - qint64(info.st_blocks) * 512;
    if (missing > 0 && qint64(space.f_bavail) * qint64(space.f_frsize) < missing)
        return VynFileFailure::of(Reason::NoSpace, ENOSPC);
    return Outcome();
}

Outcome writeInPlace(const QByteArray& path, const QByteArray& bytes, VynProgress* progress)
{
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0)
        return lastError();
    if (const Outcome failure = reserveSpace(fd.get(), info, bytes.size()))
        return failure;
    if (!VynProgress::goesOn(progress))
        return cancelled();
    if (const Outcome failure = writeInPieces(fd.get(), bytes, progress, Stop::Never))
        return failure;
    if (::ftruncate(fd.get(), bytes.size()) != 0 || ::fdatasync(fd.get()) != 0)
        return lastError();
    return Outcome();
}

// Writes to a pipe, device or socket without blocking on it: a pipe without a reader fails at
// once (ENXIO), and one that stops taking data fails when the time is up or the write is
// cancelled.
Outcome writeSpecial(const QByteArray& path, const QByteArray& bytes, VynProgress* progress)
{
    const VynBrokenPipeGuard brokenPipe;
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen())
        return lastError();
    const QDeadlineTimer deadline(VynFileWriter::specialFileTimeoutMs);
    for (qint64 offset = 0; offset < bytes.size();) {
        if (!VynProgress::goesOn(progress))
            return cancelled();
        const qint64 size = std::min(writePieceSize, bytes.size() - offset);
        const ssize_t written = ::write(fd.get(), bytes.constData() + offset, size_t(size));
        if (written >= 0) {
            offset += written;
            VynProgress::report(progress, offset, bytes.size());
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return lastError();
        pollfd ready[2] = {{fd.get(), POLLOUT, 0},
                           {progress ? progress->cancelDescriptor() : -1, POLLIN, 0}};
        const int waited = ::poll(ready, 2, int(deadline.remainingTime()));
        if (waited == 0)
            return VynFileFailure::of(Reason::Io, ETIMEDOUT);
        if (waited < 0 && errno != EINTR)
            return lastError();
    }
    return Outcome();
}

// Replaces the file at `path` (`existing` describes it; null for a new file) through a temporary
// file beside it, or writes it in place where that cannot keep what it is. The temporary file
// holds no more permissions than the file it replaces at any time.
// A cancelled replacement stops before its contents are moved into place, leaving the file as it
// was.
Outcome replace(const QByteArray& path, const QByteArray& bytes, const struct stat* existing,
                VynProgress* progress)
{
    if (const Outcome failure = checkFileSizeLimit(bytes.size()))
        return failure;
    const VynFileDescriptor directory(
        ::open(parentOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.isOpen())
        return existing ? writeInPlace(path, bytes, progress) : lastError();
    VynTemporaryFile::removeStaleOnce(directory.get());
    VynTemporaryFile temporary(directory.get(), existing ? 0600 : 0666);
    if (!temporary.isOpen())
        return existing ? writeInPlace(path, bytes, progress) : lastError();
    if (existing && !temporary.takeWhatItReplaces(path, *existing))
        return writeInPlace(path, bytes, progress);
    if (const Outcome failure = writeInPieces(temporary.fd(), bytes, progress, Stop::BetweenPieces))
        return failure;
    if (!VynProgress::goesOn(progress))
        return cancelled();
    if (::fdatasync(temporary.fd()) != 0)
        return lastError();
    if (!VynProgress::goesOn(progress))
        return cancelled();
    if (!temporary.renameTo(nameOf(path)))
        return lastError();
    return Outcome();
}

// Files of the kernel's own file systems (/proc, /sys, ...) are interfaces, not storage: they are
// written in place, in one write where they take it, without reserving room, cutting or syncing.
bool isPseudoFile(const QByteArray& path)
{
#ifdef Q_OS_LINUX
    struct statfs info;
    if (::statfs(path.constData(), &info) != 0)
        return false;
    switch (info.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(path)
    return false;
#endif
}

Outcome writePseudoFile(const QByteArray& path, const QByteArray& bytes, VynProgress* progress)
{
    if (!VynProgress::goesOn(progress))
        return cancelled();
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen())
        return lastError();
    return writeInPieces(fd.get(), bytes, progress, Stop::Never);
}

// A file that nobody may write (no write permission in its mode, so none in its access control
// list either) is read-only for everyone, root included; others follow the system's check.
Outcome checkWritable(const QByteArray& path, const struct stat& info)
{
    if ((info.st_mode & 0222) == 0)
        return VynFileFailure::of(Reason::Permission, EACCES);
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return lastError();
    return Outcome();
}

}  // namespace

std::optional<VynFileFailure> VynFileWriter::write(const QString& path, const QByteArray& bytes,
                                                   VynProgress* progress)
{
    if (!VynProgress::goesOn(progress))
        return cancelled();
    if (VynFileName::isResource(path))
        return VynFileFailure::of(Reason::Permission, EROFS);
    const std::optional<QByteArray> native = VynFileName::toBytes(path);
    if (!native || native->isEmpty())
        return VynFileFailure::of(Reason::NotFound);
    if (namesAFolder(*native))
        return VynFileFailure::of(Reason::IsDirectory, EISDIR);
    const VynFileResult<QByteArray> target = followLinks(*native);
    if (!target.ok())
        return target.failure();
    const QByteArray& file = target.value();
    if (namesAFolder(file))
        return VynFileFailure::of(Reason::IsDirectory, EISDIR);
    if (const Outcome failure = makeDirectories(parentOf(file)))
        return failure;

    struct stat info;
    if (::stat(file.constData(), &info) != 0)
        return errno == ENOENT ? replace(file, bytes, nullptr, progress) : lastError();
    if (S_ISDIR(info.st_mode))
        return VynFileFailure::of(Reason::IsDirectory, EISDIR);
    if (!S_ISREG(info.st_mode))
        return writeSpecial(file, bytes, progress);
    // A file the user may not write is not replaced behind its back.
    if (const Outcome failure = checkWritable(file, info))
        return failure;
    if (isPseudoFile(file))
        return writePseudoFile(file, bytes, progress);
    if (info.st_nlink > 1)
        return writeInPlace(file, bytes, progress);
    return replace(file, bytes, &info, progress);
}
