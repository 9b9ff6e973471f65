#pragma once

#include "vynprogress.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Runs a program to completion and collects what it printed.
//
// The program, its arguments, its working directory and its environment are passed as bytes in
// the form VynFileName gives names (UTF-8, with its escapes for bytes that are not), so that a
// name from a listing reaches the program as the same bytes; text holding a NUL character or an
// unpaired surrogate starts nothing. The program gets a process group of its own. Output is drained
// while it runs, so a program that prints more than a pipe holds never blocks. The call returns
// when the program itself has ended; programs it left running in the background go on. When the
// time limit runs out, or the program prints more than the output limit on one stream, its whole
// process group is killed and the call returns once the program has gone, with the output read
// until then (at most the limit). So it is when the request's progress is cancelled.
class VynCommandRunner
{
public:
    static constexpr int defaultTimeoutMs = 30000;
    static constexpr qint64 defaultOutputLimit = qint64(256) << 20;

    struct Request
    {
        QString program;  // found through PATH when it holds no slash
        QStringList arguments;
        QByteArray input;           // given on standard input, which then ends
        QString workingDirectory;   // empty: the application's own
        QMap<QString, QString> environment;  // set over the application's own variables
        bool collectsErrors = false;         // false: standard error is discarded
        int timeoutMs = defaultTimeoutMs;
        qint64 outputLimit = defaultOutputLimit;
        VynProgress* progress = nullptr;  // cancelled: the program is stopped as at the time limit
    };

    enum class StartFailure {
        None,
        InvalidText,               // a NUL, an unpaired surrogate, or "=" in a variable's name
        MissingWorkingDirectory,   // the working directory is no directory
        System,                    // the system refused; see startError
        Cancelled,                 // the request's progress was cancelled before it started
    };

    struct Outcome
    {
        StartFailure startFailure = StartFailure::None;
        int startError = 0;  // errno of a System start failure (ENOENT: no such program)
        int exitCode = -1;   // the exit status, 128 + the signal's number when one ended it
        bool timedOut = false;
        bool outputLimitReached = false;
        bool cancelled = false;  // stopped because the request's progress was cancelled
        QByteArray output;
        QByteArray errors;

        bool started() const { return startFailure == StartFailure::None; }
    };

    static Outcome run(const Request& request);

    // The request that runs `command` with `args`, or, without arguments, through the platform's
    // command interpreter ("/bin/sh -c", or "cmd /C" on Windows).
    static Request requestFor(const QString& command, const QStringList& args,
                              int timeoutMs = defaultTimeoutMs);

    // One character per byte (Latin-1), up to the first zero byte.
    static QString textUpToZero(const QByteArray& output);

    // An environment variable's name as bytes, in the form file names take; nothing for a name no
    // variable can have (empty, holding "=", or no name at all).
    static std::optional<QByteArray> variableName(const QString& name);
};
