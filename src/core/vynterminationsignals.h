#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns a request to stop the process into an ordinary end of the run: SIGTERM (kill, a service
// manager), SIGHUP (the terminal or the session went away) and SIGINT (Ctrl+C) call `stop` with
// the conventional exit code, 128 plus the signal's number, from the event loop, so that the run
// ends the way Vyn.exit ends it (windows destroyed, local storage saved).
//
// The handler only writes the signal's number into a pipe whose other end the event loop watches.
// It is installed once: a second such signal while the run is ending takes the default action
// and ends the process at once. A signal that was ignored when the process started (nohup) stays
// ignored. One instance per process; on systems without these signals it does nothing.
class VynTerminationSignals : public QObject
{
public:
    VynTerminationSignals(std::function<void(int exitCode)> stop, QObject* parent);
    ~VynTerminationSignals() override;

private:
    void readSignals();

    std::function<void(int exitCode)> m_stop;
    int m_readEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
