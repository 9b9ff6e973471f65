#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

// Keeps a data folder to one process at a time: the lock file fileName in it, held from start-up
// to the end of the run (QLockFile, with no age limit). The file names the process that holds it,
// its program and its host, and the holder keeps it open and locked. A lock is stale, and taken
// over, when its process has gone (it crashed or was killed, or the machine restarted) or its
// number now belongs to another program, or when the file still names nobody a second after it
// was made and no process keeps it locked (its holder died while writing it). A lock of another
// host is never taken over.
class VynDataFolderLock
{
public:
    struct Holder
    {
        qint64 pid = 0;
        QString program;
        QString host;
        bool onThisHost = true;
    };

    enum class Result {
        Locked, // this process holds the folder
        InUse,  // another process holds it: holder() says which
        Failed, // the lock file cannot be made: failure() says why
    };

    explicit VynDataFolderLock(const QString& folder);

    Result tryLock();
    // The process that holds the lock now, as its file names it; nothing when there is no lock
    // file or it names nobody.
    std::optional<Holder> holder() const;
    // The holder in one phrase: "vyn (process 4242)", with " on host NAME" for another host.
    static QString describe(const Holder& holder);
    QString failure() const { return m_failure; }
    void unlock();
    QString path() const { return m_path; }

    static const char* const fileName;

private:
    const QString m_path;
    QLockFile m_file;
    QString m_failure;
};
