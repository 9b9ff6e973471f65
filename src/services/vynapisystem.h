#pragma once

#include "vyncall.h"
#include "vynscriptobject.h"

#include <QStringList>
#include <QVariantMap>

// The system service `Vyn.sys`: platform facts fixed at build time, running programs and the
// environment. Each document that has `Vyn` has one of its own. Running a program has start slots
// beside it, which make calls (VynCall) that wait for the program off the GUI thread, and of which
// the runtime's document script makes the promise forms named in "VynPromiseForms".
class VynApiSystem : public VynScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("VynPromiseForms", "exec run")
    Q_PROPERTY(int bitness READ bitness)
    Q_PROPERTY(QString os READ os)

public:
    explicit VynApiSystem(QObject* parent)
        : VynScriptObject(parent)
    {
    }

public slots:
    // The library's own word size.
    int bitness() const;
    // A program's standard output as Latin-1, up to its first zero byte; the empty string when it
    // cannot be started. Without `args` the command runs through the command interpreter. At most
    // 30 seconds and 256 MiB of output, then the program's process group is killed.
    QString exec(const QString& command, const QStringList& args = QStringList());
    // Runs the program "command" with "args" (never through the command interpreter), given
    // "stdin", in "cwd" (the path rule applies), with "env" set over the application's
    // environment, for at most "timeout" milliseconds (and never more than exec's 30 seconds):
    // {started, exitCode, stdout, stderr, timedOut}, the output as UTF-8 text (as bytes with
    // "encoding" "bytes"), and a "message" when it did not start, ran out of time or printed more
    // than exec may.
    QVariantMap run(const QVariantMap& options);
    // The null string when the variable is not set or no variable can have the name, the empty
    // string when it is set but empty. Names and values are in the form VynFileName gives.
    QString getEnv(const QString& variableName) const;
    QString os() const;

    QObject* startExec(const QString& command, const QStringList& args = QStringList());
    QObject* startRun(const QVariantMap& options);

private:
    // Running a program as the work it does: what each slot and the call of the same name share.
    // A cancelled call stops the program with its process group. The input of run may come in
    // pieces, as the call's input "stdin".
    static VynCall::Work execution(const QString& command, const QStringList& args);
    static VynCall::Work running(const QVariantMap& options);
};
