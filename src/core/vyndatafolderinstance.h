#pragma once

#include "vyndatafolderlock.h"
#include "vyninstancechannel.h"

#include <QObject>
#include <QString>

#include <optional>

// One process at a time keeps its local storage in a data folder: the web engines keep it in files
// that two processes cannot share, and one copy's keys would be lost. The first launch holds the
// folder for its run (VynDataFolderLock) and takes later launches on a channel named after the
// folder (VynInstanceChannel). A later launch while it runs hands its arguments and file to it, as
// a single-instance application's launches do, and ends; one that cannot reach it runs with local
// storage in memory. Which of them happened, and which process holds the folder, is said in one
// line.
class VynDataFolderInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        Running,    // this process holds the folder
        HandedOver, // the holder took the launch; this process ends
        NoAnswer,   // the holder is there but did not take the launch in time; this process ends
        Apart,      // the holder cannot be reached: this process runs with storage in memory
        Unlocked,   // the folder cannot be locked: this process runs on its own, unguarded
    };

    // `runtimeFolder` holds the channel's socket; empty means the platform's runtime folder. A
    // holder that takes no launches (it starts or ends, or listens elsewhere) is waited for
    // `holderWaitMs`.
    explicit VynDataFolderInstance(const QString& folder, const QString& runtimeFolder = QString(),
                                   int holderWaitMs = defaultHolderWaitMs,
                                   QObject* parent = nullptr);
    ~VynDataFolderInstance() override;

    // Holds the folder, or hands `message` to its holder. `line` says what happened, naming the
    // holder, for every role but Running, and for Running when later launches cannot reach this
    // one.
    Role start(const VynInstanceChannel::Message& message, QString* line);
    // For the end of the run: later launches are no longer taken and wait for the folder, which
    // release() frees once the run's storage is written.
    void stopTakingLaunches();
    void release();

    static constexpr int defaultHolderWaitMs = 5000;

signals:
    void messageReceived(const QStringList& arguments, const QString& file, const QString& url);

private:
    Role hold(QString* line);
    // Nothing while the holder takes no launches: it starts or ends.
    std::optional<Role> handOverTo(const VynDataFolderLock::Holder& holder,
                                   const VynInstanceChannel::Message& message, QString* line) const;
    QString inUseLine(const std::optional<VynDataFolderLock::Holder>& holder) const;
    QString apartLine(const std::optional<VynDataFolderLock::Holder>& holder,
                      const QString& why) const;

    const QString m_folder;
    const int m_holderWaitMs;
    VynDataFolderLock m_lock;
    VynInstanceChannel* m_channel;
};
