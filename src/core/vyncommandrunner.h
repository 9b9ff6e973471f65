#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program to completion and returns what it printed on standard output.
//
// Without arguments the command goes to the platform's command interpreter ("/bin/sh -c", or
// "cmd /C" on Windows); with arguments the command is the program itself. Standard input is
// closed at once, so a program that reads it sees the end of input instead of waiting for data
// that never comes; standard error is discarded. Output is drained while the program runs, so a
// program that prints more than a pipe holds never blocks. A program still running after
// `timeoutMs` is killed, and the call returns once it has gone.
class VynCommandRunner
{
public:
    static constexpr int defaultTimeoutMs = 30000;

    static QString run(const QString& command, const QStringList& args,
                       int timeoutMs = defaultTimeoutMs);

    // One character per byte (Latin-1), up to the first zero byte.
    static QString textUpToZero(const QByteArray& output);
};
