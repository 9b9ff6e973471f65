/*
 * Shares progress figures and a stop request between threads. The figures and the flag are
 * atomics; a pipe, made on the first call of cancelDescriptor(), carries the stop request to a
 * poll().
 */
#include "vynprogress.h"

#include <fcntl.h>
#include <unistd.h>

VynProgress::VynProgress() = default;

VynProgress::~VynProgress()
{
    if (m_readEnd >= 0) {
        ::close(m_readEnd);
        ::close(m_writeEnd);
    }
}

void VynProgress::cancel()
{
    // Set before taking the lock: if the pipe is not there yet, cancelDescriptor() sees the flag
    // after making it and writes the byte itself.
    m_cancelled = true;
    const QMutexLocker locker(&m_mutex);
    if (m_writeEnd >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_writeEnd, &wake, 1);
    }
}

bool VynProgress::isCancelled() const
{
    return m_cancelled;
}

int VynProgress::cancelDescriptor()
{
    const QMutexLocker locker(&m_mutex);
    if (m_readEnd < 0) {
        int ends[2];
        // Non-blocking, so that repeated cancels cannot hang on a full pipe.
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        m_readEnd = ends[0];
        m_writeEnd = ends[1];
        // A cancellation that came before the descriptor was made.
        if (m_cancelled) {
            const char wake = 1;
            [[maybe_unused]] const ssize_t written = ::write(m_writeEnd, &wake, 1);
        }
    }
    return m_readEnd;
}

void VynProgress::report(qint64 done, qint64 total)
{
    // The total first, so that a reader never sees more done than there is.
    m_total = total;
    m_done = done;
}

qint64 VynProgress::done() const
{
    return m_done;
}

qint64 VynProgress::total() const
{
    return m_total;
}
