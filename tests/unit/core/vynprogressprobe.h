#pragma once

#include "vynprogress.h"

#include <QList>
#include <QPair>

// A progress that keeps what the work reported and cancels itself at its `cancelAt`-th report
// (never for 0), on the working thread, so that a test stops work at a known point.
class VynProgressProbe : public VynProgress
{
public:
    explicit VynProgressProbe(int cancelAt = 0)
        : m_cancelAt(cancelAt)
    {
    }

    void report(qint64 done, qint64 total) override
    {
        VynProgress::report(done, total);
        reports.append({done, total});
        if (reports.size() == m_cancelAt)
            cancel();
    }

    // The last report, {0, 0} before the first.
    QPair<qint64, qint64> last() const
    {
        return reports.isEmpty() ? QPair<qint64, qint64>(0, 0) : reports.last();
    }

    QList<QPair<qint64, qint64>> reports;

private:
    const int m_cancelAt;
};
