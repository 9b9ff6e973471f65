#include "vynbrokenpipeguard.h"

#include <cerrno>
#include <ctime>

#include <pthread.h>

static sigset_t brokenPipeOnly()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

VynBrokenPipeGuard::VynBrokenPipeGuard()
{
    sigset_t pending;
    sigpending(&pending);
    m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    const sigset_t set = brokenPipeOnly();
    pthread_sigmask(SIG_BLOCK, &set, &m_previousMask);
}

VynBrokenPipeGuard::~VynBrokenPipeGuard()
{
    if (!m_wasPending) {
        const sigset_t set = brokenPipeOnly();
        const timespec noWait{0, 0};
        while (sigtimedwait(&set, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
}
