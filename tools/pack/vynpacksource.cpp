#include "vynpacksource.h"

#include "vynbundleformat.h"
#include "vynprintable.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray realPath(const QByteArray& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

// Characters that the resource collection file, XML 1.0, cannot carry in a name.
bool carriesInXml(const QString& name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 0x20 || u == '\t' || u == '\n' || u == '\r') && u != 0xfffe && u != 0xffff;
    });
}

}  // namespace

// What remains of the largest bundle for the resource file once the key blocks and the padding
// are taken, less room for the file's own header, tree and names.
const qint64 VynPackSource::maximumFileSize = VynBundleFormat::maximumBundleSize
    - VynBundleFormat::minimumBundleSize - VynBundleFormat::aesBlockSize - 64 * 1024;

namespace {

// Why the regular file at `path` cannot be packed, or nothing.
QString fileRefusal(const QByteArray& path, qint64 size)
{
    if (size > VynPackSource::maximumFileSize)
        return QStringLiteral("%1 bytes, more than a bundle holds (%2 bytes at most)")
            .arg(size)
            .arg(VynPackSource::maximumFileSize);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return systemError();
    ::close(fd);
    return QString();
}

}  // namespace

VynPackSource::VynPackSource(const QString& folder, const Options& options)
    : m_root(QFile::encodeName(folder))
    , m_options(options)
{
    while (m_root.size() > 1 && m_root.endsWith('/'))
        m_root.chop(1);
}

namespace {

VynPackSource::FileState stateOf(const struct stat& info)
{
    VynPackSource::FileState state;
    state.device = quint64(info.st_dev);
    state.inode = quint64(info.st_ino);
    state.size = qint64(info.st_size);
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return state;
}

}  // namespace

bool VynPackSource::FileState::operator==(const FileState& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

QString VynPackSource::changedFile() const
{
    for (const File& file : m_files) {
        struct stat info;
        if (::stat(QFile::encodeName(file.path).constData(), &info) != 0
            || !(stateOf(info) == file.state))
            return file.path;
    }
    return QString();
}

bool VynPackSource::isLeftOut(const struct stat& info) const
{
    return m_leftOutIds.count({quint64(info.st_dev), quint64(info.st_ino)}) > 0;
}

bool VynPackSource::scan()
{
    m_files.clear();
    m_size = 0;
    m_skippedHidden.clear();
    m_leftOut.clear();
    m_leftOutIds.clear();
    for (const QString& path : m_options.leftOut) {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            m_leftOutIds.insert({quint64(info.st_dev), quint64(info.st_ino)});
    }
    m_realRoot = realPath(m_root);
    if (m_realRoot.isEmpty())
        return fail(m_root, systemError());
    struct stat info;
    if (::stat(m_realRoot.constData(), &info) != 0)
        return fail(m_root, systemError());
    std::set<FolderId> open;
    if (!scanFolder(m_realRoot, QString(), {quint64(info.st_dev), quint64(info.st_ino)}, open))
        return false;
    std::sort(m_files.begin(), m_files.end(),
              [](const File& a, const File& b) { return a.alias < b.alias; });
    return true;
}

bool VynPackSource::hasIndexPage() const
{
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [](const File& file) { return file.alias == QLatin1String("index.html"); });
}

bool VynPackSource::fail(const QByteArray& path, const QString& reason)
{
    m_error = QStringLiteral("cannot pack %1: %2").arg(VynPrintable::bytes(path), reason);
    return false;
}

// `open` holds the folders being walked, so that a link back to one of them is seen as a loop.
bool VynPackSource::scanFolder(const QByteArray& path, const QString& alias, const FolderId& id,
                               std::set<FolderId>& open)
{
    open.insert(id);
    DIR* folder = ::opendir(path.constData());
    if (!folder)
        return fail(path, systemError());
    QList<QByteArray> names;
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    const int readError = errno;
    ::closedir(folder);
    if (readError != 0) {
        errno = readError;
        return fail(path, systemError());
    }
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names) {
        const QByteArray entryPath = path + '/' + name;
        if (!VynPrintable::isUtf8(name))
            return fail(entryPath, QStringLiteral("its name is not valid UTF-8"));
        const QString entryName = QString::fromUtf8(name);
        if (!carriesInXml(entryName))
            return fail(entryPath, QStringLiteral("its name holds a control character that a "
                                                  "resource file cannot carry"));
        const QString entryAlias = alias.isEmpty() ? entryName : alias + QLatin1Char('/') + entryName;
        if (name.startsWith('.') && !m_options.hidden) {
            m_skippedHidden << entryAlias;
            continue;
        }
        if (!scanEntry(entryPath, entryAlias, open))
            return false;
    }
    open.erase(id);
    return true;
}

bool VynPackSource::scanEntry(const QByteArray& path, const QString& alias,
                              std::set<FolderId>& open)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0)
        return fail(path, systemError());
    QByteArray source = path;
    if (S_ISLNK(info.st_mode)) {
        source = realPath(path);
        if (source.isEmpty())
            return fail(path, errno == ENOENT ? QStringLiteral("a broken link") : systemError());
        const bool inside = source == m_realRoot || source.startsWith(m_realRoot + '/');
        if (!inside && !m_options.followLinks)
            return fail(path, QStringLiteral("a link to %1, outside the folder (--follow-links "
                                             "packs what it points to)")
                                  .arg(VynPrintable::bytes(source)));
        if (::stat(source.constData(), &info) != 0)
            return fail(path, systemError());
    }
    if (isLeftOut(info)) {
        m_leftOut << alias;
        return true;
    }
    if (S_ISDIR(info.st_mode)) {
        const FolderId id{quint64(info.st_dev), quint64(info.st_ino)};
        if (open.count(id))
            return fail(path, QStringLiteral("a link to a folder that holds it"));
        return scanFolder(source, alias, id, open);
    }
    if (!S_ISREG(info.st_mode))
        return fail(path, QStringLiteral("not a regular file"));
    const QString refusal = fileRefusal(source, info.st_size);
    if (!refusal.isEmpty())
        return fail(path, refusal);
    m_files << File{alias, QFile::decodeName(source), stateOf(info)};
    m_size += info.st_size;
    return true;
}

