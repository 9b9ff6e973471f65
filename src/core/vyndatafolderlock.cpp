#include "vyndatafolderlock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

const char* const VynDataFolderLock::fileName = ".vyn-lock";

// How long a holder may take to write its name into the lock file it made.
static const qint64 unwrittenLockMs = 1000;

VynDataFolderLock::VynDataFolderLock(const QString& folder)
    : m_path(QDir(folder).filePath(QLatin1String(fileName)))
    , m_file(m_path)
{
    // The lock is held for the whole run, however long: only a gone holder makes it stale.
    m_file.setStaleLockTime(0);
}

VynDataFolderLock::Result VynDataFolderLock::tryLock()
{
    if (m_file.tryLock(0))
        return Result::Locked;
    switch (m_file.error()) {
    case QLockFile::LockFailedError:
        // A file that still names nobody a moment after it was made was left by a holder that
        // died while writing it; it is removed unless a process keeps it locked.
        if (!holder() && QFileInfo(path()).lastModified().msecsTo(QDateTime::currentDateTime())
                             > unwrittenLockMs
            && m_file.removeStaleLockFile())
            return m_file.tryLock(0) ? Result::Locked : Result::InUse;
        return Result::InUse;
    case QLockFile::PermissionError:
        m_failure = QStringLiteral("no permission to create %1").arg(path());
        return Result::Failed;
    default:
        m_failure = QStringLiteral("cannot write %1").arg(path());
        return Result::Failed;
    }
}

std::optional<VynDataFolderLock::Holder> VynDataFolderLock::holder() const
{
    Holder holder;
    if (!m_file.getLockInfo(&holder.pid, &holder.host, &holder.program))
        return std::nullopt;
    holder.onThisHost = holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
    return holder;
}

QString VynDataFolderLock::describe(const Holder& holder)
{
    const QString program = holder.program.isEmpty() ? QStringLiteral("a program") : holder.program;
    if (holder.onThisHost)
        return QStringLiteral("%1 (process %2)").arg(program).arg(holder.pid);
    return QStringLiteral("%1 (process %2 on host %3)")
        .arg(program)
        .arg(holder.pid)
        .arg(holder.host);
}

void VynDataFolderLock::unlock()
{
    m_file.unlock();
}
