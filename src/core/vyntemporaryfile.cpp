#include "vyntemporaryfile.h"

#include "vyndirectorylisting.h"
#include "vynfileattributes.h"
#include "vynfilename.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <set>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int temporaryNameAttempts = 100;
const QByteArray temporaryPrefix = QByteArrayLiteral(".vyn-write-");
// A temporary file of another boot or process namespace (or another machine, on a shared folder),
// where whether its process lives cannot be told, is left over once it has not changed for a day.
constexpr qint64 staleElsewhereAfterSeconds = 24 * 60 * 60;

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

}  // namespace

int VynTemporaryFile::removeStale(int directoryFd)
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

void VynTemporaryFile::removeStaleOnce(int directoryFd)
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
    removeStale(directoryFd);
}

int VynTemporaryFile::removeStale(const QString& folder)
{
    const std::optional<QByteArray> native = VynFileName::toBytes(folder);
    const VynFileDescriptor directory(
        native ? ::open(native->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    return directory.isOpen() ? removeStale(directory.get()) : 0;
}

VynTemporaryFile::VynTemporaryFile(int directoryFd, mode_t mode)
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

VynTemporaryFile::~VynTemporaryFile()
{
    if (!m_name.isEmpty() && !m_kept)
        ::unlinkat(m_directoryFd, m_name.constData(), 0);
}

bool VynTemporaryFile::takeWhatItReplaces(const QByteArray& path, const struct stat& target) const
{
    struct stat own;
    if (::fstat(fd(), &own) != 0)
        return false;
    if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid)
        && ::fchown(fd(), target.st_uid, target.st_gid) != 0)
        return false;
    return ::fchmod(fd(), target.st_mode & 07777) == 0 && VynFileAttributes::copy(path, fd());
}

bool VynTemporaryFile::renameTo(const QByteArray& name)
{
    if (m_name.isEmpty() && !giveName())
        return false;
    m_kept = ::renameat(m_directoryFd, m_name.constData(), m_directoryFd, name.constData()) == 0;
    return m_kept;
}

bool VynTemporaryFile::giveName()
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
