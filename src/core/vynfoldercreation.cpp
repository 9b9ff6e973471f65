#include "vynfoldercreation.h"

#include "vynlocaltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// `path` and its parents, from `path` up to the root.
QStringList pathAndParents(const QString& path)
{
    QStringList paths;
    QString current = QDir::cleanPath(QDir(path).absolutePath());
    while (true) {
        paths << current;
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return paths;
        current = parent;
    }
}

}  // namespace

QString VynFolderCreation::firstMissing(const QString& path)
{
    QString missing;
    for (const QString& candidate : pathAndParents(path)) {
        if (QFileInfo::exists(candidate))
            return missing;
        missing = candidate;
    }
    return missing;
}

QString VynFolderCreation::failureReason(const QString& path)
{
    for (const QString& candidate : pathAndParents(path)) {
        const QFileInfo info(candidate);
        if (!info.exists())
            continue;
        if (!info.isDir())
            return QStringLiteral("%1 is not a folder").arg(candidate);
        if (::access(QFile::encodeName(candidate).constData(), W_OK | X_OK) != 0)
            return QStringLiteral("%1 in %2").arg(VynLocalText::fromBytes(std::strerror(errno)),
                                                  candidate);
        return QStringLiteral("it cannot be created in %1").arg(candidate);
    }
    return QStringLiteral("no part of its path exists");
}
