#include "vynspawnedprogram.h"

#ifdef Q_OS_LINUX

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Without an exit descriptor (kernels before pidfd_open) the end is polled at this interval.
static constexpr int exitPollMs = 10;

namespace {

// posix_spawn's attribute and file action objects, destroyed with the scope.
struct SpawnSetup
{
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

VynSpawnedProgram::VynSpawnedProgram(const QString& program, const QStringList& arguments)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    // Only our end is non-blocking: the program's writes must wait for room in the pipe.
    m_output = pipeFds[0];
    ::fcntl(m_output, F_SETFL, O_NONBLOCK);

    QList<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : encoded)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The program starts with no blocked signals and the default SIGPIPE, whatever ours are.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&setup.attributes, &signalSet);
    sigaddset(&signalSet, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &signalSet);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int result =
        posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    ::close(pipeFds[1]);
    if (result != 0)
        return;
    m_pid = pid;
    m_exitFd = int(syscall(SYS_pidfd_open, pid, 0));
}

VynSpawnedProgram::~VynSpawnedProgram()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(0);
    }
    closeFd(m_output);
    closeFd(m_exitFd);
}

QByteArray VynSpawnedProgram::readUntilFinished(int timeoutMs)
{
    QByteArray output;
    const QDeadlineTimer deadline(timeoutMs);
    bool ended = false;
    while (!ended && !deadline.hasExpired()) {
        pollfd fds[2];
        nfds_t count = 0;
        if (m_output >= 0)
            fds[count++] = {m_output, POLLIN, 0};
        if (m_exitFd >= 0)
            fds[count++] = {m_exitFd, POLLIN, 0};
        const qint64 remaining = deadline.remainingTime();
        const int wait = int(m_exitFd >= 0 ? remaining : qMin<qint64>(remaining, exitPollMs));
        if (::poll(fds, count, wait) < 0 && errno != EINTR)
            break;
        if (m_output >= 0 && !readAvailable(output))
            closeFd(m_output);
        ended = reap(WNOHANG);
    }
    if (!ended) {
        ::kill(m_pid, SIGKILL);
        reap(0);
    }
    if (m_output >= 0)
        readAvailable(output);
    return output;
}

bool VynSpawnedProgram::readAvailable(QByteArray& output)
{
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(m_output, buffer, sizeof buffer);
        if (read > 0)
            output.append(buffer, int(read));
        else if (read == 0)
            return false;
        else if (errno != EINTR)
            return errno == EAGAIN;
    }
}

bool VynSpawnedProgram::reap(int options)
{
    pid_t result;
    do {
        result = ::waitpid(m_pid, nullptr, options);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    // Reaped now, or (ECHILD) by someone else already: either way it is gone.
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
