#include "vynterminationsignals.h"

#include <QSocketNotifier>

#if defined(Q_OS_UNIX)

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};

int writeEnd = -1;

extern "C" void noteSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

bool ignoredAtStart(int signalNumber)
{
    struct sigaction current;
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

VynTerminationSignals::VynTerminationSignals(std::function<void(int exitCode)> stop,
                                             QObject* parent)
    : QObject(parent)
    , m_stop(std::move(stop))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qDebug("Vyn: stop signals end the process at once: no pipe for them (%s)",
               qPrintable(qt_error_string(errno)));
        return;
    }
    m_readEnd = ends[0];
    writeEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VynTerminationSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signalNumber : handledSignals) {
        if (!ignoredAtStart(signalNumber))
            ::sigaction(signalNumber, &action, nullptr);
    }
}

VynTerminationSignals::~VynTerminationSignals()
{
    if (m_readEnd < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : handledSignals) {
        struct sigaction current;
        if (::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == noteSignal)
            ::sigaction(signalNumber, &action, nullptr);
    }
    ::close(writeEnd);
    writeEnd = -1;
    ::close(m_readEnd);
}

void VynTerminationSignals::readSignals()
{
    unsigned char number = 0;
    while (::read(m_readEnd, &number, 1) == 1)
        m_stop(128 + number);
}

#else

VynTerminationSignals::VynTerminationSignals(std::function<void(int exitCode)> stop,
                                             QObject* parent)
    : QObject(parent)
    , m_stop(std::move(stop))
{
}

VynTerminationSignals::~VynTerminationSignals() = default;

void VynTerminationSignals::readSignals()
{
}

#endif
