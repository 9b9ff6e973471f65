#pragma once

#include <QMutex>
#include <QtGlobal>

#include <atomic>

// What a long operation shares with the one who asked for it: how far it has come, and whether it
// is to stop. The operation runs on a thread of its own, reports how far it is and asks whether to
// go on between pieces of its work; the asker reads the figures and cancels from another thread.
// Every member may be called from any thread. The core's long operations take one optionally: a
// null one never stops and hears nothing.
class VynProgress
{
public:
    VynProgress();
    virtual ~VynProgress();
    VynProgress(const VynProgress&) = delete;
    VynProgress& operator=(const VynProgress&) = delete;

    // Asks the operation to stop at its next chance; it cannot be taken back.
    void cancel();
    bool isCancelled() const;
    // A descriptor that becomes readable once cancel() has been called, for an operation that waits
    // in poll() for something else; -1 where there is none.
    int cancelDescriptor();

    // `done` of `total` (bytes, entries, ...); a total that grows as the work finds more is given
    // again with each report. Called on the working thread, where a subclass may watch the work.
    virtual void report(qint64 done, qint64 total);
    // Read done() before total(): a report sets the total first, so that what is read never says
    // more is done than there is.
    qint64 done() const;
    qint64 total() const;

    // For the operations' loops, where the progress may be null.
    static bool goesOn(const VynProgress* progress)
    {
        return !progress || !progress->isCancelled();
    }
    static void report(VynProgress* progress, qint64 done, qint64 total)
    {
        if (progress)
            progress->report(done, total);
    }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    QMutex m_mutex;  // guards the making and writing of the descriptors
    int m_readEnd = -1;
    int m_writeEnd = -1;
};
