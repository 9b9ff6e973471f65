#include "vyndirectorylisting.h"

#include <QFileInfo>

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

QStringList VynDirectoryListing::names(const QString& path, QDir::Filters filter)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return QStringList();
    return QDir(info.absoluteFilePath()).entryList(filter, QDir::Name);
}
