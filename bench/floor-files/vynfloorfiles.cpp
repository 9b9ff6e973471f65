/*
 * Reads a file with one unbuffered read and lists a folder in sorted order; both report failure as
 * an empty result, so a caller cannot tell it from an empty file or folder.
 */
#include "vynfloorfiles.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>

namespace VynFloorFiles {

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QByteArray();
    QByteArray bytes(int(file.size()), Qt::Uninitialized);
    const qint64 length = file.read(bytes.data(), bytes.size());
    // A failed read returns -1 and ends as an empty array; a short one keeps just the bytes that
    // arrived.
    bytes.truncate(length < 0 ? 0 : int(length));
    return bytes;
}

QStringList sortedNames(const QString& path)
{
    QStringList names;
    DIR* directory = ::opendir(QFile::encodeName(path).constData());
    if (!directory)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(QString::fromUtf8(entry->d_name));
    }
    ::closedir(directory);
    // readdir promises no order. The comparison is by code unit, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace VynFloorFiles
