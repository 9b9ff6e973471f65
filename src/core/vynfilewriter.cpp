#include "vynfilewriter.h"

#include "vynbrokenpipeguard.h"
#include "vyndirectorylisting.h"
#include "vynfiledescriptor.h"
#include "vynfilename.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <set>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/magic.h>
#endif

namespace {

using Reason = VynFileFailure::Reason;
using Outcome = std::optional<VynFileFailure>;

constexpr qint64 writePieceSize = 8 * 1024 * 1024;
constexpr int maximumLinkHops = 40;
constexpr int temporaryNameAttempts = 100;
const QByteArray temporaryPrefix = QByteArrayLiteral(".vyn-write-");
// A temporary file of another boot or process namespace (or another machine, on a shared folder),
// where whether its process lives cannot be told, is left over once it has not changed for a day.
constexpr qint64 staleElsewhereAfterSeconds = 24 * 60 * 60;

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

// Writes all of `bytes` from the file's current offset, in pieces; on Linux the disk starts
// taking each piece at once, so that a later data sync has less left to wait for.
bool writeInPieces(int fd, const QByteArray& bytes)
{
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 size = std::min(writePieceSize, bytes.size() - offset);
        const ssize_t written = ::write(fd, bytes.constData() + offset, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
#ifdef Q_OS_LINUX
        sync_file_range(fd, offset, written, SYNC_FILE_RANGE_WRITE);
#endif
        offset += written;
    }
    return true;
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

Outcome writeInPlace(const QByteArray& path, const QByteArray& bytes)
{
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0)
        return lastError();
    if (const Outcome failure = reserveSpace(fd.get(), info, bytes.size()))
        return failure;
    if (!writeInPieces(fd.get(), bytes) || ::ftruncate(fd.get(), bytes.size()) != 0
        || ::fdatasync(fd.get()) != 0)
        return lastError();
    return Outcome();
}

// Writes to a pipe, device or socket without blocking on it: a pipe without a reader fails at
// once (ENXIO), and one that stops taking data fails when the time is up.
Outcome writeSpecial(const QByteArray& path, const QByteArray& bytes)
{
    const VynBrokenPipeGuard brokenPipe;
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen())
        return lastError();
    const QDeadlineTimer deadline(VynFileWriter::specialFileTimeoutMs);
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 size = std::min(writePieceSize, bytes.size() - offset);
        const ssize_t written = ::write(fd.get(), bytes.constData() + offset, size_t(size));
        if (written >= 0) {
            offset += written;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return lastError();
        pollfd ready{fd.get(), POLLOUT, 0};
        const int waited = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (waited == 0)
            return VynFileFailure::of(Reason::Io, ETIMEDOUT);
        if (waited < 0 && errno != EINTR)
            return lastError();
    }
    return Outcome();
}

// Where this process's ids hold: the first eight digits of the system's boot id and the number of
// its process namespace, "0" for what the system does not tell. A temporary file made under
// another tag belongs to a process whose life cannot be looked up from here.
const QByteArray& processTag()
{
    static const QByteArray tag = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        QByteArray boot = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
        if (boot.size() != 8 || boot.contains('-'))
            boot = QByteArrayLiteral("0");
        char link[64];
        const ssize_t length = ::readlink("/proc/self/ns/pid", link, sizeof link);
        const QByteArray ns = length > 0 ? QByteArray(link, int(length)) : QByteArray();
        const QByteArray number = ns.mid(ns.indexOf('[') + 1, ns.indexOf(']') - ns.indexOf('[') - 1);
        return boot + '-' + (number.isEmpty() ? QByteArrayLiteral("0") : number);
    }();
    return tag;
}

// ".vyn-write-BOOT-NAMESPACE-PID-RANDOM": whose it is, so that a later write can tell a leftover
// of a killed process from a file being written.
QByteArray temporaryName()
{
    return temporaryPrefix + processTag() + '-' + QByteArray::number(qint64(::getpid())) + '-'
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Whether the entry `name` of `directoryFd` is a temporary file of ours that its process left
// behind: our name, our file, one link, and either its process gone or, where that cannot be
// looked up, unchanged for a day.
bool isStaleTemporaryFile(int directoryFd, const QByteArray& name)
{
    const QList<QByteArray> parts = name.mid(temporaryPrefix.size()).split('-');
    if (!name.startsWith(temporaryPrefix) || parts.size() != 4)
        return false;
    struct stat info;
    if (::fstatat(directoryFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid())
        return false;
    if (parts.at(0) + '-' + parts.at(1) != processTag())
        return QDateTime::currentSecsSinceEpoch() - qint64(info.st_mtim.tv_sec)
            >= staleElsewhereAfterSeconds;
    bool ok = false;
    const qint64 pid = parts.at(2).toLongLong(&ok);
    return ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

int removeStaleTemporaryFilesIn(int directoryFd)
{
    int removed = 0;
    const QList<QByteArray> names =
        VynDirectoryListing::entriesOf(directoryFd).value_or(QList<QByteArray>());
    for (const QByteArray& name : names) {
        if (isStaleTemporaryFile(directoryFd, name)
            && ::unlinkat(directoryFd, name.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

// Cleans up each folder once a run, when the first file is replaced in it.
void removeStaleTemporaryFilesOnce(int directoryFd)
{
    static QMutex mutex;
    static std::set<std::pair<dev_t, ino_t>> done;
    struct stat info;
    if (::fstat(directoryFd, &info) != 0)
        return;
    {
        const QMutexLocker locker(&mutex);
        if (!done.insert({info.st_dev, info.st_ino}).second)
            return;
    }
    removeStaleTemporaryFilesIn(directoryFd);
}

// The names of the extended attributes of the file at `path` or, when `path` is empty, at `fd`
// (the access control list among them, as "system.posix_acl_access"); nothing when they cannot
// be read. A file system without attributes has none.
std::optional<QList<QByteArray>> attributeNamesOf(const QByteArray& path, int fd)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = path.isEmpty() ? ::flistxattr(fd, nullptr, 0)
                                            : ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional<QList<QByteArray>>(QList<QByteArray>())
                                    : std::nullopt;
        QByteArray list(int(size), Qt::Uninitialized);
        const ssize_t got = path.isEmpty() ? ::flistxattr(fd, list.data(), size_t(size))
                                           : ::listxattr(path.constData(), list.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue;  // an attribute was added meanwhile
        if (got < 0)
            return std::nullopt;
        list.truncate(int(got));
        QList<QByteArray> names = list.split('\0');
        names.removeAll(QByteArray());
        return names;
    }
    return std::nullopt;
}

std::optional<QByteArray> attributeOf(const QByteArray& path, const QByteArray& name)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(int(size), Qt::Uninitialized);
        const ssize_t got = ::getxattr(path.constData(), name.constData(), value.data(), size_t(size));
        if (got >= 0) {
            value.truncate(int(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives the file at `fd` exactly the extended attributes of the file at `path`: those it got on
// its own (an access control list inherited from its folder's default one) go, the target's are
// copied. False when any of that fails.
bool copyAttributes(const QByteArray& path, int fd)
{
    const std::optional<QList<QByteArray>> wanted = attributeNamesOf(path, -1);
    const std::optional<QList<QByteArray>> own = attributeNamesOf(QByteArray(), fd);
    if (!wanted || !own)
        return false;
    for (const QByteArray& name : *own) {
        if (!wanted->contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *wanted) {
        const std::optional<QByteArray> value = attributeOf(path, name);
        if (!value
            || ::fsetxattr(fd, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    return true;
}

// The file that replaces another, made in the directory `directoryFd`: unnamed (O_TMPFILE) where
// the file system can make such a file, so that a process killed while writing leaves nothing,
// and given a name only when it is moved into place; otherwise a hidden file with a name of ours,
// removed again unless it is kept (and by a later write, should the process be killed).
class TemporaryEntry
{
public:
    TemporaryEntry(int directoryFd, mode_t mode)
        : m_directoryFd(directoryFd)
    {
#ifdef O_TMPFILE
        // An unnamed file is given its name through /proc/self/fd (AT_EMPTY_PATH needs a
        // privilege): without /proc it could not be moved into place.
        static const bool canBeNamed = ::access("/proc/self/fd", F_OK) == 0;
        if (canBeNamed) {
            m_fd.reset(::openat(directoryFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (m_fd.isOpen() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
                return;
        }
#endif
        for (int attempt = 0; attempt < temporaryNameAttempts && !m_fd.isOpen(); ++attempt) {
            m_name = temporaryName();
            m_fd.reset(::openat(directoryFd, m_name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
            if (!m_fd.isOpen() && errno != EEXIST)
                break;
        }
    }
    ~TemporaryEntry()
    {
        if (!m_name.isEmpty() && !m_kept)
            ::unlinkat(m_directoryFd, m_name.constData(), 0);
    }
    TemporaryEntry(const TemporaryEntry&) = delete;
    TemporaryEntry& operator=(const TemporaryEntry&) = delete;

    int fd() const { return m_fd.get(); }
    bool isOpen() const { return m_fd.isOpen(); }

    // Takes the owner, group, permissions and extended attributes (the access control list among
    // them) of the file at `path`, which `target` describes; false when any of them cannot be
    // given to it.
    bool takeWhatItReplaces(const QByteArray& path, const struct stat& target) const
    {
        struct stat own;
        if (::fstat(fd(), &own) != 0)
            return false;
        if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid)
            && ::fchown(fd(), target.st_uid, target.st_gid) != 0)
            return false;
        return ::fchmod(fd(), target.st_mode & 07777) == 0 && copyAttributes(path, fd());
    }

    bool renameTo(const QByteArray& name)
    {
        if (m_name.isEmpty() && !giveName())
            return false;
        m_kept = ::renameat(m_directoryFd, m_name.constData(), m_directoryFd, name.constData()) == 0;
        return m_kept;
    }

private:
    // Links the unnamed file into the directory under a name of ours, for the rename.
    bool giveName()
    {
        const QByteArray byDescriptor = "/proc/self/fd/" + QByteArray::number(fd());
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
            const QByteArray name = temporaryName();
            if (::linkat(fd(), "", m_directoryFd, name.constData(), AT_EMPTY_PATH) == 0
                || ::linkat(AT_FDCWD, byDescriptor.constData(), m_directoryFd, name.constData(),
                            AT_SYMLINK_FOLLOW)
                       == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int m_directoryFd;
    QByteArray m_name;  // empty while the file has none
    VynFileDescriptor m_fd;
    bool m_kept = false;
};

// Replaces the file at `path` (`existing` describes it; null for a new file) through a temporary
// file beside it, or writes it in place where that cannot keep what it is. The temporary file
// holds no more permissions than the file it replaces at any time.
Outcome replace(const QByteArray& path, const QByteArray& bytes, const struct stat* existing)
{
    if (const Outcome failure = checkFileSizeLimit(bytes.size()))
        return failure;
    const VynFileDescriptor directory(
        ::open(parentOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.isOpen())
        return existing ? writeInPlace(path, bytes) : lastError();
    removeStaleTemporaryFilesOnce(directory.get());
    TemporaryEntry temporary(directory.get(), existing ? 0600 : 0666);
    if (!temporary.isOpen())
        return existing ? writeInPlace(path, bytes) : lastError();
    if (existing && !temporary.takeWhatItReplaces(path, *existing))
        return writeInPlace(path, bytes);
    if (!writeInPieces(temporary.fd(), bytes) || ::fdatasync(temporary.fd()) != 0
        || !temporary.renameTo(nameOf(path)))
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

Outcome writePseudoFile(const QByteArray& path, const QByteArray& bytes)
{
    const VynFileDescriptor fd(::open(path.constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen() || !writeInPieces(fd.get(), bytes))
        return lastError();
    return Outcome();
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

std::optional<VynFileFailure> VynFileWriter::write(const QString& path, const QByteArray& bytes)
{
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
        return errno == ENOENT ? replace(file, bytes, nullptr) : lastError();
    if (S_ISDIR(info.st_mode))
        return VynFileFailure::of(Reason::IsDirectory, EISDIR);
    if (!S_ISREG(info.st_mode))
        return writeSpecial(file, bytes);
    // A file the user may not write is not replaced behind its back.
    if (const Outcome failure = checkWritable(file, info))
        return failure;
    if (isPseudoFile(file))
        return writePseudoFile(file, bytes);
    if (info.st_nlink > 1)
        return writeInPlace(file, bytes);
    return replace(file, bytes, &info);
}

int VynFileWriter::removeStaleTemporaryFiles(const QString& folder)
{
    const std::optional<QByteArray> native = VynFileName::toBytes(folder);
    const VynFileDescriptor directory(
        native ? ::open(native->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    return directory.isOpen() ? removeStaleTemporaryFilesIn(directory.get()) : 0;
}
