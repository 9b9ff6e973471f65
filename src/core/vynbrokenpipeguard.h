#pragma once

#include <csignal>

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of ending the
// process through SIGPIPE: the signal is blocked for the calling thread, and one that a write of
// ours raised meanwhile is taken back before the earlier signal mask returns. A SIGPIPE that was
// already pending when the guard was made is left alone.
class VynBrokenPipeGuard
{
public:
    VynBrokenPipeGuard();
    ~VynBrokenPipeGuard();
    VynBrokenPipeGuard(const VynBrokenPipeGuard&) = delete;
    VynBrokenPipeGuard& operator=(const VynBrokenPipeGuard&) = delete;

private:
    sigset_t m_previousMask;
    bool m_wasPending = false;
};
