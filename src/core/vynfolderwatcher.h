#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

// Watches a folder with every directory and file under it and reports a change anywhere below it
// as `changed`, a burst of changes (an editor's save, a build writing many files) as one signal
// shortly after the first. What appears later stays watched too: new files and folders, and a file
// that an editor replaced by renaming a new one over it.
class VynFolderWatcher : public QObject
{
    Q_OBJECT

public:
    // How long after the first change of a burst `changed` comes.
    static const int settleMs = 150;

    VynFolderWatcher(const QString& folder, QObject* parent);
    ~VynFolderWatcher() override;

    QString folder() const;
    // Paths under the folder that the system refused to watch (its limit on watches was reached),
    // from the last scan; changes to them go unnoticed.
    QStringList unwatched() const;

signals:
    void changed();

private:
    void noteChange(const QString& directory);
    void settle();
    // Watches every path under the folder that is not watched yet, and the files of the folders
    // that changed afresh, since the file there may be another one now.
    void rearm();
    QStringList pathsUnderFolder() const;

    const QString m_folder;
    QFileSystemWatcher m_watcher;
    QTimer m_settleTimer;
    QSet<QString> m_changedDirectories;
    QStringList m_unwatched;
};
