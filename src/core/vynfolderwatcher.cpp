#include "vynfolderwatcher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

VynFolderWatcher::VynFolderWatcher(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &VynFolderWatcher::settle);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& directory) { noteChange(directory); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& file) { noteChange(QFileInfo(file).path()); });
    rearm();
}

VynFolderWatcher::~VynFolderWatcher() = default;

QString VynFolderWatcher::folder() const
{
    return m_folder;
}

QStringList VynFolderWatcher::unwatched() const
{
    return m_unwatched;
}

void VynFolderWatcher::noteChange(const QString& directory)
{
    m_changedDirectories.insert(directory);
    // The first change of a burst starts the wait; later ones join it.
    if (!m_settleTimer.isActive())
        m_settleTimer.start();
}

void VynFolderWatcher::settle()
{
    rearm();
    emit changed();
}

void VynFolderWatcher::rearm()
{
    const QStringList watchedFiles = m_watcher.files();
    QStringList stale;
    for (const QString& file : watchedFiles) {
        if (m_changedDirectories.contains(QFileInfo(file).path()))
            stale << file;
    }
    m_changedDirectories.clear();
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);

    const QStringList watched = m_watcher.files() + m_watcher.directories();
    const QSet<QString> known(watched.cbegin(), watched.cend());
    QStringList fresh;
    const QStringList present = pathsUnderFolder();
    for (const QString& path : present) {
        if (!known.contains(path))
            fresh << path;
    }
    m_unwatched = fresh.isEmpty() ? QStringList() : m_watcher.addPaths(fresh);
}

QStringList VynFolderWatcher::pathsUnderFolder() const
{
    QStringList paths;
    if (!QFileInfo(m_folder).isDir())
        return paths;
    paths << m_folder;
    // Links to folders are not followed, so a link back up the tree cannot make the walk endless.
    QDirIterator it(m_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    return paths;
}
