#include "vynfileattributes.h"

#include <QList>

#include <cerrno>
#include <optional>

#include <sys/xattr.h>

namespace {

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

}  // namespace

bool VynFileAttributes::copy(const QByteArray& path, int fd)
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
