/*
 * Settles at launch whether this process holds a data folder or another one does. start()
 * alternates between trying the lock and offering the launch to the holder, until one of them
 * gives a role or the wait runs out. With the lock taken, hold() opens the channel, and launches
 * arriving there are passed on through messageReceived. Both sides find the same channel because
 * its path comes from the folder and the runtime folder alone. At the end of the run
 * stopTakingLaunches() comes first and release() after the storage is written.
 */
#include "vyndatafolderinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {

const int retryMs = 50;

// The channel of a data folder is named after a digest of its path, which may hold anything.
QString channelPathFor(const QString& folder, const QString& runtimeFolder)
{
    // cleanPath() gives "/d/app/" and "/d//app" the same digest, so both spellings meet on one
    // channel. The first 32 hex digits (128 bits) keep the name short and of fixed length, which
    // matters because the system limits the length of a socket's path.
    const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return VynInstanceChannel::pathFor(
        QStringLiteral("data-") + QString::fromLatin1(digest.toHex().left(32)), runtimeFolder);
}

} // namespace

VynDataFolderInstance::VynDataFolderInstance(const QString& folder, const QString& runtimeFolder,
                                             int holderWaitMs, QObject* parent)
    : QObject(parent)
    , m_folder(QDir::cleanPath(folder))
    , m_holderWaitMs(holderWaitMs)
    , m_lock(folder)
    , m_channel(new VynInstanceChannel(channelPathFor(folder, runtimeFolder), this))
{
    // Connected before start() can begin to listen, so that the first launch taken already has a
    // receiver.
    connect(m_channel, &VynInstanceChannel::messageReceived, this,
            &VynDataFolderInstance::messageReceived);
}

VynDataFolderInstance::~VynDataFolderInstance() = default;

VynDataFolderInstance::Role VynDataFolderInstance::start(const VynInstanceChannel::Message& message,
                                                         QString* line)
{
    // The loop blocks the calling thread, for about m_holderWaitMs plus the time the last
    // hand-over takes.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // The lock is tried anew in every round, so that when the holder ends during the wait,
        // this launch takes the folder over instead of running apart.
        switch (m_lock.tryLock()) {
        case VynDataFolderLock::Result::Locked:
            return hold(line);
        case VynDataFolderLock::Result::Failed:
            *line = QStringLiteral("cannot lock the data folder %1 (%2): a copy of the application "
                                   "started meanwhile could lose local storage")
                        .arg(m_folder, m_lock.failure());
            return Role::Unlocked;
        case VynDataFolderLock::Result::InUse:
            break;
        }
        // Nothing when the lock file names nobody yet or has gone since the try above; there is
        // then no one to hand over to, and the round only waits.
        const auto holder = m_lock.holder();
        if (holder) {
            if (const auto role = handOverTo(*holder, message, line))
                return *role;
        }
        // Tested after the tries, so even a wait of 0 makes one full attempt. The default of 5000
        // ms with pauses of 50 ms allows about 100 rounds, fewer when the hand-overs take time.
        if (waited.elapsed() >= m_holderWaitMs) {
            const QString why = holder
                ? QStringLiteral("it takes no launches on %1").arg(m_channel->path())
                : QStringLiteral("its lock %1 names no process").arg(m_lock.path());
            *line = apartLine(holder, why);
            return Role::Apart;
        }
        QThread::msleep(retryMs);  // the holder starts or ends
    }
}

std::optional<VynDataFolderInstance::Role>
VynDataFolderInstance::handOverTo(const VynDataFolderLock::Holder& holder,
                                  const VynInstanceChannel::Message& message, QString* line) const
{
    QString error;
    // Waiting cures neither of these cases, so they settle the role at once instead of using up
    // the holder's wait.
    if (!holder.onThisHost)
        error = QStringLiteral("it runs on another host");
    else if (m_channel->path().isEmpty())
        error = QStringLiteral("there is no runtime folder (XDG_RUNTIME_DIR)");
    if (!error.isEmpty()) {
        *line = apartLine(holder, error);
        return Role::Apart;
    }
    switch (m_channel->handOver(message, &error)) {
    case VynInstanceChannel::HandOver::Taken:
        *line = inUseLine(holder) + QStringLiteral(": this launch handed its arguments to it");
        return Role::HandedOver;
    case VynInstanceChannel::HandOver::NoAnswer:
        *line = QStringLiteral("%1, which did not take this launch's arguments within %2 s")
                    .arg(inUseLine(holder))
                    .arg(VynInstanceChannel::answerTimeoutMs / 1000);
        return Role::NoAnswer;
    case VynInstanceChannel::HandOver::Refused:
        *line = apartLine(holder, error);
        return Role::Apart;
    // Neither result is final: the holder may not listen yet, or may have stopped listening
    // shortly before it frees the lock. Returning nothing sends start() into another round, which
    // tries the lock again as well.
    case VynInstanceChannel::HandOver::Dropped:
    case VynInstanceChannel::HandOver::Unheard:
        break;
    }
    return std::nullopt;
}

// Gives a clause without a full stop, such as "the data folder /d is in use by vyn (process
// 4242)", because the callers continue the sentence.
QString
VynDataFolderInstance::inUseLine(const std::optional<VynDataFolderLock::Holder>& holder) const
{
    if (!holder)
        return QStringLiteral("the data folder %1 is in use").arg(m_folder);
    return QStringLiteral("the data folder %1 is in use by %2")
        .arg(m_folder, VynDataFolderLock::describe(*holder));
}

QString VynDataFolderInstance::apartLine(const std::optional<VynDataFolderLock::Holder>& holder,
                                         const QString& why) const
{
    // Both texts go into one arg() call, which replaces the markers in a single pass; a "%2"
    // inside the folder's path is therefore left as it is.
    return QStringLiteral("%1, which this launch cannot reach (%2): local storage stays in "
                          "memory for this run")
        .arg(inUseLine(holder), why);
}

// Called with the lock already held, so the role is Running whatever becomes of the channel: a
// failure there costs later launches their way in, not this process its storage. `line` is written
// only in that case.
VynDataFolderInstance::Role VynDataFolderInstance::hold(QString* line)
{
    QString error;
    if (m_channel->path().isEmpty())
        error = QStringLiteral("there is no runtime folder (XDG_RUNTIME_DIR)");
    else if (m_channel->isForeign())
        error = QStringLiteral("%1 is not a socket of this user; it is left alone")
                    .arg(m_channel->path());
    else
        m_channel->listen(&error);
    if (!error.isEmpty())
        *line = QStringLiteral("later launches of the data folder %1 cannot reach this one (%2): "
                               "they keep their local storage in memory")
                    .arg(m_folder, error);
    return Role::Running;
}

void VynDataFolderInstance::stopTakingLaunches()
{
    // The lock stays held, so later launches find the folder in use and nobody listening, and keep
    // trying. Those whose wait runs out before release() run apart, with storage in memory.
    m_channel->close();
}

void VynDataFolderInstance::release()
{
    // The channel closes before the lock is freed; in the other order the next holder could own
    // the folder while this process still listened on the same path. After stopTakingLaunches()
    // this is a second close.
    m_channel->close();
    m_lock.unlock();
}
