#include "vyndeletion.h"

#include "vyndirectorylisting.h"
#include "vynfiledescriptor.h"
#include "vynfilename.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace {

struct Entry
{
    enum class Kind { Link, Directory, File, Other };

    QByteArray name;
    QString text;  // the name as script sees it, which decides the order
    Kind kind = Kind::Other;
    bool sortsAsDirectory = false;  // a directory, or a link to one
};

Entry::Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return Entry::Kind::Link;
    if (S_ISDIR(mode))
        return Entry::Kind::Directory;
    return S_ISREG(mode) ? Entry::Kind::File : Entry::Kind::Other;
}

// The entries of the open directory in the order they are removed in: directories and links to
// directories first, then the others, each group by name. Entries gone meanwhile are left out.
std::optional<QList<Entry>> orderedEntries(int directoryFd)
{
    const std::optional<QList<QByteArray>> names = VynDirectoryListing::entriesOf(directoryFd);
    if (!names)
        return std::nullopt;
    QList<Entry> entries;
    for (const QByteArray& name : *names) {
        struct stat info;
        if (::fstatat(directoryFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Entry entry{name, VynFileName::fromBytes(name), kindOf(info.st_mode), false};
        entry.sortsAsDirectory = entry.kind == Entry::Kind::Directory
            || (entry.kind == Entry::Kind::Link
                && ::fstatat(directoryFd, name.constData(), &info, 0) == 0
                && S_ISDIR(info.st_mode));
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortsAsDirectory != b.sortsAsDirectory)
            return a.sortsAsDirectory;
        return a.text < b.text;
    });
    return entries;
}

// Opens the directory `name` in `parentFd` only if it is a directory itself, not a link, and on
// the same mount: crossing into another file system or a bind mount fails (EXDEV).
VynFileDescriptor openSubdirectory(int parentFd, const QByteArray& name, dev_t device)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    VynFileDescriptor directory;
#ifdef Q_OS_LINUX
    open_how how{};
    how.flags = flags;
    how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    directory.reset(int(::syscall(SYS_openat2, parentFd, name.constData(), &how, sizeof how)));
    // Kernels before 5.6 have no openat2; the device test below still keeps other file systems.
    if (!directory.isOpen() && errno == ENOSYS)
        directory.reset(::openat(parentFd, name.constData(), flags));
#else
    directory.reset(::openat(parentFd, name.constData(), flags));
#endif
    struct stat info;
    if (directory.isOpen() && (::fstat(directory.get(), &info) != 0 || info.st_dev != device))
        directory.reset();
    return directory;
}

// A directory on the way down from the top of the walk: the entries it still has to lose, and
// which directory it is, so that coming back up to it by ".." can tell it is still the same one.
struct Level
{
    QByteArray name;  // in the directory above
    dev_t device = 0;
    ino_t inode = 0;
    QList<Entry> entries;
    int next = 0;  // the first entry not yet removed
};

std::optional<Level> levelOf(int directoryFd, const QByteArray& name)
{
    struct stat info;
    if (::fstat(directoryFd, &info) != 0)
        return std::nullopt;
    std::optional<QList<Entry>> entries = orderedEntries(directoryFd);
    if (!entries)
        return std::nullopt;
    return Level{name, info.st_dev, info.st_ino, std::move(*entries), 0};
}

// Goes back up from the directory `current`, whose entries are all gone, to the one it was
// entered from, and removes it there. Fails when ".." is not that directory any more, because
// `current` was moved out of it meanwhile.
bool leaveEmptiedDirectory(VynFileDescriptor& current, QList<Level>& levels)
{
    const Level emptied = levels.takeLast();
    const Level& above = levels.last();
    VynFileDescriptor parent(
        ::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!parent.isOpen() || ::fstat(parent.get(), &info) != 0 || info.st_dev != above.device
        || info.st_ino != above.inode)
        return false;
    current = std::move(parent);
    return ::unlinkat(current.get(), emptied.name.constData(), AT_REMOVEDIR) == 0;
}

// How far a deletion has come: the entries dealt with (removed, or passed over) of those found so
// far, which grow as the walk finds the contents of each directory it enters.
struct Count
{
    VynProgress* progress = nullptr;
    qint64 dealt = 0;
    qint64 found = 0;

    void add(qint64 entries) { found += entries; }
    void dealtWith()
    {
        ++dealt;
        VynProgress::report(progress, dealt, found);
    }
};

bool enterSubdirectory(VynFileDescriptor& current, QList<Level>& levels, const QByteArray& name,
                       Count& count)
{
    VynFileDescriptor directory = openSubdirectory(current.get(), name, levels.first().device);
    std::optional<Level> level = directory.isOpen() ? levelOf(directory.get(), name) : std::nullopt;
    if (!level)
        return false;
    count.add(level->entries.size());
    current = std::move(directory);
    levels.append(std::move(*level));
    return true;
}

// Empties the open directory `current` without recursion, holding one descriptor for the walk
// however deep the tree is: it goes down by name and back up by "..". A cancellation stops it
// before the next entry.
bool removeDirectoryContents(VynFileDescriptor current, Count& count)
{
    std::optional<Level> top = levelOf(current.get(), {});
    if (!top)
        return false;
    count.add(top->entries.size());
    QList<Level> levels{std::move(*top)};
    for (;;) {
        if (!VynProgress::goesOn(count.progress))
            return false;
        Level& level = levels.last();
        if (level.next == level.entries.size()) {
            if (levels.size() == 1)
                return true;
            if (!leaveEmptiedDirectory(current, levels))
                return false;
            count.dealtWith();
            continue;
        }
        const Entry entry = level.entries.at(level.next++);
        switch (entry.kind) {
        case Entry::Kind::Link:
        case Entry::Kind::File:
            // Removes whatever has that name now, without following it; a directory put there
            // meanwhile is not removed (EISDIR).
            if (::unlinkat(current.get(), entry.name.constData(), 0) != 0)
                return false;
            count.dealtWith();
            break;
        case Entry::Kind::Directory:
            if (!enterSubdirectory(current, levels, entry.name, count))
                return false;
            break;
        case Entry::Kind::Other:
            count.dealtWith();
            break;
        }
    }
}

// The directory holding the target and the target's name in it; nothing for a path that names
// the root directory or ends in "." or "..", whose target no parent and name can stand for.
struct Target
{
    QByteArray parent;
    QByteArray name;
};

std::optional<Target> targetOf(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const int slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    if (slash < 0)
        return Target{QByteArrayLiteral("."), name};
    return Target{slash == 0 ? QByteArrayLiteral("/") : path.left(slash), name};
}

bool isRootDirectory(const struct stat& directory)
{
    struct stat root;
    return ::stat("/", &root) == 0 && root.st_dev == directory.st_dev
        && root.st_ino == directory.st_ino;
}

bool removeTopDirectory(int parentFd, const QByteArray& name, VynProgress* progress)
{
    VynFileDescriptor directory(
        ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!directory.isOpen() || ::fstat(directory.get(), &info) != 0 || isRootDirectory(info))
        return false;
    Count count{progress};
    if (!removeDirectoryContents(std::move(directory), count))
        return false;
    return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

}  // namespace

bool VynDeletion::removePath(const QString& path, VynProgress* progress)
{
    if (!VynProgress::goesOn(progress) || VynFileName::isResource(path))
        return false;
    const std::optional<QByteArray> native = VynFileName::toBytes(path);
    const std::optional<Target> target = native ? targetOf(*native) : std::nullopt;
    if (!target)
        return false;
    const VynFileDescriptor parent(
        ::open(target->parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info;
    if (!parent.isOpen()
        || ::fstatat(parent.get(), target->name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    switch (kindOf(info.st_mode)) {
    case Entry::Kind::Link:
        // A link whose target is missing does not exist, and stays.
        if (::fstatat(parent.get(), target->name.constData(), &info, 0) != 0)
            return false;
        return ::unlinkat(parent.get(), target->name.constData(), 0) == 0;
    case Entry::Kind::File:
        return ::unlinkat(parent.get(), target->name.constData(), 0) == 0;
    case Entry::Kind::Directory:
        return removeTopDirectory(parent.get(), target->name, progress);
    case Entry::Kind::Other:
        break;
    }
    return false;
}
