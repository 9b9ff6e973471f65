#include "vynspawnedprogram.h"

#ifdef Q_OS_LINUX

#include "vynbrokenpipeguard.h"
#include "vynspawnsetup.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Without an exit descriptor (kernels before pidfd_open) the end is polled at this interval.
static constexpr int exitPollMs = 10;
static constexpr qint64 inputPieceSize = 64 * 1024;

namespace {


// A pipe whose end of ours (read or write) does not block and whose other end goes to the
// program as `programFd`; false when no pipe can be made.
bool addPipe(VynSpawnSetup& setup, int programFd, bool ourEndReads, int& ourEnd,
             std::vector<int>& programEnds)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    ourEnd = ourEndReads ? fds[0] : fds[1];
    const int theirs = ourEndReads ? fds[1] : fds[0];
    ::fcntl(ourEnd, F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_adddup2(&setup.actions, theirs, programFd);
    programEnds.push_back(theirs);
    return true;
}

void addNullDevice(VynSpawnSetup& setup, int programFd, int mode)
{
    posix_spawn_file_actions_addopen(&setup.actions, programFd, "/dev/null", mode, 0);
}

std::vector<char*> pointersTo(QList<QByteArray>& strings)
{
    std::vector<char*> pointers;
    for (QByteArray& bytes : strings)
        pointers.push_back(bytes.data());
    pointers.push_back(nullptr);
    return pointers;
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

VynSpawnedProgram::VynSpawnedProgram(const Setup& setup)
{
    VynSpawnSetup spawn;
    std::vector<int> programEnds;
    const bool piped =
        (!setup.feedsInput || addPipe(spawn, STDIN_FILENO, false, m_input, programEnds))
        && addPipe(spawn, STDOUT_FILENO, true, m_output, programEnds)
        && (!setup.collectsErrors || addPipe(spawn, STDERR_FILENO, true, m_errors, programEnds));
    if (!piped) {
        m_startError = errno;
        for (const int fd : programEnds)
            ::close(fd);
        return;
    }
    if (!setup.feedsInput)
        addNullDevice(spawn, STDIN_FILENO, O_RDONLY);
    if (!setup.collectsErrors)
        addNullDevice(spawn, STDERR_FILENO, O_WRONLY);
    if (!setup.workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&spawn.actions, setup.workingDirectory.constData());

    // The program leads a new process group, starts with no blocked signals and the default
    // SIGPIPE, whatever ours are.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&spawn.attributes, &signalSet);
    sigaddset(&signalSet, SIGPIPE);
    posix_spawnattr_setsigdefault(&spawn.attributes, &signalSet);
    posix_spawnattr_setpgroup(&spawn.attributes, 0);
    posix_spawnattr_setflags(&spawn.attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    QList<QByteArray> argumentList{setup.program};
    argumentList += setup.arguments;
    QList<QByteArray> environment = setup.environment;
    const std::vector<char*> argv = pointersTo(argumentList);
    const std::vector<char*> envp = pointersTo(environment);

    pid_t pid = -1;
    m_startError =
        posix_spawnp(&pid, argv[0], &spawn.actions, &spawn.attributes, argv.data(), envp.data());
    for (const int fd : programEnds)
        ::close(fd);
    if (m_startError != 0)
        return;
    m_pid = pid;
    m_exitFd = int(syscall(SYS_pidfd_open, pid, 0));
}

VynSpawnedProgram::~VynSpawnedProgram()
{
    if (m_pid > 0) {
        killGroup();
        reap(0);
    }
    closeFd(m_input);
    closeFd(m_output);
    closeFd(m_errors);
    closeFd(m_exitFd);
}

VynSpawnedProgram::Collected VynSpawnedProgram::communicate(const QByteArray& input,
                                                            int timeoutMs, qint64 outputLimit,
                                                            VynProgress* progress)
{
    // The program may stop reading its input and end early.
    const VynBrokenPipeGuard brokenPipe;
    Collected collected;
    qint64 written = 0;
    if (input.isEmpty())
        closeFd(m_input);
    const QDeadlineTimer deadline(timeoutMs);
    const int cancelFd = progress ? progress->cancelDescriptor() : -1;
    bool ended = false;
    while (!ended && !collected.outputLimitReached) {
        if (deadline.hasExpired()) {
            collected.timedOut = true;
            break;
        }
        if (!VynProgress::goesOn(progress)) {
            collected.cancelled = true;
            break;
        }
        pollfd fds[5];
        nfds_t count = 0;
        for (const int fd : {m_output, m_errors, m_exitFd, cancelFd}) {
            if (fd >= 0)
                fds[count++] = {fd, POLLIN, 0};
        }
        if (m_input >= 0)
            fds[count++] = {m_input, POLLOUT, 0};
        const qint64 remaining = deadline.remainingTime();
        const int wait = int(m_exitFd >= 0 ? remaining : qMin<qint64>(remaining, exitPollMs));
        if (::poll(fds, count, wait) < 0 && errno != EINTR)
            break;
        for (auto [fd, bytes] : {std::pair<int*, QByteArray*>{&m_output, &collected.output},
                                 std::pair<int*, QByteArray*>{&m_errors, &collected.errors}}) {
            if (*fd < 0)
                continue;
            const Stream stream = readAvailable(*fd, *bytes, outputLimit);
            if (stream == Stream::Closed)
                closeFd(*fd);
            collected.outputLimitReached |= stream == Stream::Full;
        }
        if (m_input >= 0)
            writeAvailable(input, written);
        ended = reap(WNOHANG);
    }
    if (!ended) {
        killGroup();
        reap(0);
    }
    for (auto [fd, bytes] : {std::pair<int, QByteArray*>{m_output, &collected.output},
                             std::pair<int, QByteArray*>{m_errors, &collected.errors}}) {
        if (fd >= 0)
            collected.outputLimitReached |= readAvailable(fd, *bytes, outputLimit) == Stream::Full;
    }
    collected.exitCode = m_exitStatus;
    return collected;
}

VynSpawnedProgram::Stream VynSpawnedProgram::readAvailable(int fd, QByteArray& collected,
                                                           qint64 limit)
{
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read > 0) {
            const qint64 room = limit - collected.size();
            collected.append(buffer, int(std::min<qint64>(read, room)));
            if (read > room)
                return Stream::Full;
        } else if (read == 0) {
            return Stream::Closed;
        } else if (errno != EINTR) {
            return errno == EAGAIN ? Stream::Open : Stream::Closed;
        }
    }
}

void VynSpawnedProgram::writeAvailable(const QByteArray& input, qint64& written)
{
    while (written < input.size()) {
        const qint64 size = std::min(inputPieceSize, input.size() - written);
        const ssize_t count = ::write(m_input, input.constData() + written, size_t(size));
        if (count > 0) {
            written += count;
        } else if (count < 0 && errno == EAGAIN) {
            return;
        } else if (count < 0 && errno != EINTR) {
            break;  // the program no longer reads its input
        }
    }
    closeFd(m_input);
}

void VynSpawnedProgram::killGroup()
{
    // The program may have left its group (setsid); it is killed on its own then.
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
}

bool VynSpawnedProgram::reap(int options)
{
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, options);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    // Reaped now, or (ECHILD) by someone else already: either way it is gone.
    m_exitStatus = result > 0 ? exitCodeOf(status) : -1;
    m_pid = -1;
    return true;
}

void VynSpawnedProgram::closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

#endif
