#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Keeps the files of one folder readable and writable by their owner alone (mode 0600): those
// there when it starts, and each one that appears later, as soon as the event loop hears of it.
// For a folder whose files another part of the program, such as the web engine, creates with
// modes of its own. Links and folders in it are left alone.
class VynPrivateFiles : public QObject
{
    Q_OBJECT

public:
    VynPrivateFiles(const QString& folder, QObject* parent);
    ~VynPrivateFiles() override;

    // Gives mode 0600 to each file there now that has another, and says on the debug channel about
    // each one that cannot have it.
    void restrict() const;

private:
    const QString m_folder;
    QFileSystemWatcher m_watcher;
};
