#include "vyndirectorylisting.h"

#include "vynfiledescriptor.h"
#include "vynfilename.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// What an entry is, the way QFileInfo describes it: a link counts as what it leads to, as well
// as being a link.
struct EntryKind
{
    bool isLink = false;
    bool exists = false;  // for a link: its target exists
    bool isFile = false;
    bool isDir = false;

    bool isSystem() const { return !(isFile || isDir || isLink) || (isLink && !exists); }
};

// What the listing says an entry is. A link counts as one that leads somewhere, of a kind not known:
// the listing's word on links is taken only in a folder whose entries cannot be looked at (read
// but no search permission).
std::optional<EntryKind> listedKindOf(unsigned char type)
{
    EntryKind kind;
    kind.exists = true;
    switch (type) {
    case DT_LNK:
        kind.isLink = true;
        return kind;
    case DT_REG:
        kind.isFile = true;
        return kind;
    case DT_DIR:
        kind.isDir = true;
        return kind;
    case DT_UNKNOWN:
        return std::nullopt;
    default:
        kind.exists = false;
        return kind;
    }
}

std::optional<EntryKind> kindOf(int directoryFd, const QByteArray& name, unsigned char listedType)
{
    // The listing's word on a file, a folder, a pipe, a socket or a device is what a look at the
    // entry would say; only links, whose targets count, and entries of a type the file system does
    // not list are looked at.
    if (listedType != DT_LNK && listedType != DT_UNKNOWN)
        return listedKindOf(listedType);
    struct stat info;
    if (::fstatat(directoryFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EACCES ? listedKindOf(listedType) : std::nullopt;
    EntryKind kind;
    kind.isLink = S_ISLNK(info.st_mode);
    kind.exists = !kind.isLink || ::fstatat(directoryFd, name.constData(), &info, 0) == 0;
    if (kind.exists) {
        kind.isFile = S_ISREG(info.st_mode);
        kind.isDir = S_ISDIR(info.st_mode);
    }
    return kind;
}

// The choice QDir makes for one entry under `filter`.
bool matches(const QByteArray& name, const EntryKind& kind, QDir::Filters filter)
{
    const bool hidden = name.startsWith('.');
    const bool includeSystem = filter & QDir::System;
    if (!(filter & QDir::Hidden) && hidden)
        return false;
    if (!includeSystem && kind.isSystem())
        return false;
    // A link is kept despite NoSymLinks only when it leads nowhere and system entries are wanted.
    if ((filter & QDir::NoSymLinks) && kind.isLink && (!includeSystem || kind.exists))
        return false;
    if (!(filter & (QDir::Dirs | QDir::AllDirs)) && kind.isDir)
        return false;
    if (!(filter & QDir::Files) && kind.isFile)
        return false;
    return true;
}

}  // namespace

QDir::Filters VynDirectoryListing::filterFor(const Options& options)
{
    QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (options.files)
        filter = QDir::Files | QDir::NoDotAndDotDot;
    if (options.directories) {
        filter &= ~QDir::Files;
        filter |= QDir::Dirs | QDir::Drives | QDir::NoSymLinks;
    }
    if (options.hidden)
        filter |= QDir::Hidden;
    if (options.system)
        filter |= QDir::System;
    return filter;
}

QStringList VynDirectoryListing::names(const QString& path, QDir::Filters filter,
                                       const VynProgress* progress)
{
    // The bundles' folders exist only in the toolkit's resource system.
    if (VynFileName::isResource(path))
        return QFileInfo(path).isDir() ? QDir(path).entryList(filter, QDir::Name) : QStringList();
    const std::optional<QByteArray> native = VynFileName::toBytes(path);
    if (!native)
        return QStringList();
    const VynFileDescriptor directory(
        ::open(native->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.isOpen())
        return QStringList();
    const std::optional<QList<Entry>> entries = typedEntriesOf(directory.get());
    if (!entries)
        return QStringList();
    QStringList names;
    for (const Entry& entry : *entries) {
        if (!VynProgress::goesOn(progress))
            return QStringList();
        const std::optional<EntryKind> kind = kindOf(directory.get(), entry.name, entry.type);
        if (kind && matches(entry.name, *kind, filter))
            names.append(VynFileName::fromBytes(entry.name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QList<QByteArray>> VynDirectoryListing::entriesOf(int directoryFd)
{
    const std::optional<QList<Entry>> entries = typedEntriesOf(directoryFd);
    if (!entries)
        return std::nullopt;
    QList<QByteArray> names;
    names.reserve(entries->size());
    for (const Entry& entry : *entries)
        names.append(entry.name);
    return names;
}

std::optional<QList<VynDirectoryListing::Entry>> VynDirectoryListing::typedEntriesOf(int directoryFd)
{
    // The stream owns a descriptor of its own, so that the caller's stays open.
    const int own = ::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
    DIR* stream = own < 0 ? nullptr : ::fdopendir(own);
    if (!stream) {
        if (own >= 0)
            ::close(own);
        return std::nullopt;
    }
    ::rewinddir(stream);
    QList<Entry> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(Entry{name, entry->d_type});
    }
    const bool complete = errno == 0;
    ::closedir(stream);
    if (!complete)
        return std::nullopt;
    return names;
}
