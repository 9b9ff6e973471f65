#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "vynprogress.h"

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// A program started with posix_spawn, which does not copy the caller's address space as fork
// does; the runtime's process is large, so that is most of the cost of running a short program.
// The program leads a process group of its own. Standard input is a pipe that we write or
// /dev/null, standard output a pipe that we read, standard error a pipe or /dev/null. The program
// and its process group are killed, and the program reaped, when the object goes away while it
// still runs.
class VynSpawnedProgram
{
public:
    struct Setup
    {
        QByteArray program;  // found through PATH when it holds no slash
        QList<QByteArray> arguments;
        QList<QByteArray> environment;  // "NAME=value", all of it
        QByteArray workingDirectory;    // empty: ours
        bool feedsInput = false;
        bool collectsErrors = false;
    };

    struct Collected
    {
        QByteArray output;
        QByteArray errors;
        int exitCode = -1;
        bool timedOut = false;
        bool outputLimitReached = false;
        bool cancelled = false;
    };

    explicit VynSpawnedProgram(const Setup& setup);
    ~VynSpawnedProgram();
    VynSpawnedProgram(const VynSpawnedProgram&) = delete;
    VynSpawnedProgram& operator=(const VynSpawnedProgram&) = delete;

    bool started() const { return m_pid > 0; }
    int startError() const { return m_startError; }

    // Writes `input` (when the setup feeds input) and collects standard output and error until the
    // program has ended, at most `timeoutMs` and `outputLimit` bytes on either stream, or until
    // `progress` is cancelled; then kills its process group and waits until it is gone. Output still
    // in the pipes at that point is included, up to the limit.
    Collected communicate(const QByteArray& input, int timeoutMs, qint64 outputLimit,
                          VynProgress* progress = nullptr);

private:
    enum class Stream { Open, Closed, Full };

    Stream readAvailable(int fd, QByteArray& collected, qint64 limit);
    void writeAvailable(const QByteArray& input, qint64& written);
    void killGroup();
    bool reap(int options);  // true once the program has ended and is reaped
    static void closeFd(int& fd);

    pid_t m_pid = -1;
    int m_startError = 0;
    int m_exitStatus = -1;  // the exit code once reaped
    int m_input = -1;
    int m_output = -1;
    int m_errors = -1;
    int m_exitFd = -1;  // becomes readable when the program ends
};

#endif
