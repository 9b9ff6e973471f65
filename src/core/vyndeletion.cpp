#include "vyndeletion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool VynDeletion::removePath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return removeEntry(info);
}

bool VynDeletion::removeEntry(const QFileInfo& entry)
{
    // The link test comes first: isDir() and isFile() describe what a link points to.
    if (entry.isSymLink() || entry.isFile())
        return QFile::remove(entry.absoluteFilePath());
    if (entry.isDir())
        return removeDirectory(entry.absoluteFilePath());
    return false;
}

bool VynDeletion::removeDirectory(const QString& path)
{
    QDir directory(path);
    const QFileInfoList entries = directory.entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        // Entries that are neither link, file nor directory (sockets, devices, pipes) stay.
        const bool removable = entry.isSymLink() || entry.isFile() || entry.isDir();
        if (removable && !removeEntry(entry))
            return false;
    }
    return directory.rmdir(path);
}
