/*
 * Sets files in a folder to mode 0600, once at construction and again whenever the watcher reports
 * a change in the folder. Each pass lists the whole folder anew, so no record of files already
 * handled is kept.
 */
#include "vynprivatefiles.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#endif

VynPrivateFiles::VynPrivateFiles(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{
    // Watched before the first pass, so that a file created during it still brings another.
    m_watcher.addPath(folder);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { restrict(); });
    restrict();
}

VynPrivateFiles::~VynPrivateFiles() = default;

void VynPrivateFiles::restrict() const
{
#ifdef Q_OS_UNIX
    const QStringList names =
        QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(name));
        struct stat status;
        // Comparing all twelve mode bits also catches 04600.
        if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode)
            || (status.st_mode & 07777) == (S_IRUSR | S_IWUSR))
            continue;
        if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0)
            qDebug("Vyn: cannot make %s its owner's alone: %s", path.constData(),
                   std::strerror(errno));
    }
#endif
}
