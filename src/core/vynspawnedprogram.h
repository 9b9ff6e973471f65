#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A program started with posix_spawn, which does not copy the caller's address space as fork
// does; the runtime's process is large, so that is most of the cost of running a short program.
// Standard input and standard error are /dev/null, standard output a pipe that we read. The
// program is killed and reaped when the object goes away while it still runs.
class VynSpawnedProgram
{
public:
    VynSpawnedProgram(const QString& program, const QStringList& arguments);
    ~VynSpawnedProgram();
    VynSpawnedProgram(const VynSpawnedProgram&) = delete;
    VynSpawnedProgram& operator=(const VynSpawnedProgram&) = delete;

    bool started() const { return m_pid > 0; }

    // Collects standard output until the program has ended, at most `timeoutMs`; then kills it and
    // waits until it is gone. Output still in the pipe at that point is included.
    QByteArray readUntilFinished(int timeoutMs);

private:
    bool readAvailable(QByteArray& output);  // false once the pipe is closed
    bool reap(int options);                  // true once the program has ended and is reaped
    static void closeFd(int& fd);

    pid_t m_pid = -1;
    int m_output = -1;
    int m_exitFd = -1;  // becomes readable when the program ends
};

#endif
