#include "vyncommandrunner.h"

#include "vynfilename.h"
#include "vynspawnedprogram.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

#ifdef Q_OS_WIN
static const char interpreter[] = "cmd";
static const char interpreterSwitch[] = "/C";
#else
static const char interpreter[] = "/bin/sh";
static const char interpreterSwitch[] = "-c";
extern char** environ;
#endif

namespace {

using Outcome = VynCommandRunner::Outcome;
using StartFailure = VynCommandRunner::StartFailure;

// What the program gets, as bytes: nothing when some text cannot be passed.
struct EncodedRequest
{
    QByteArray program;
    QList<QByteArray> arguments;
    QList<QByteArray> environment;  // the changes only, "NAME=value"
    QByteArray workingDirectory;
};

std::optional<EncodedRequest> encode(const VynCommandRunner::Request& request)
{
    EncodedRequest encoded;
    const std::optional<QByteArray> program = VynFileName::toBytes(request.program);
    const std::optional<QByteArray> directory = VynFileName::toBytes(request.workingDirectory);
    if (!program || !directory)
        return std::nullopt;
    encoded.program = *program;
    encoded.workingDirectory = *directory;
    for (const QString& argument : request.arguments) {
        const std::optional<QByteArray> bytes = VynFileName::toBytes(argument);
        if (!bytes)
            return std::nullopt;
        encoded.arguments.append(*bytes);
    }
    for (auto variable = request.environment.cbegin(); variable != request.environment.cend();
         ++variable) {
        const std::optional<QByteArray> name = VynCommandRunner::variableName(variable.key());
        const std::optional<QByteArray> value = VynFileName::toBytes(variable.value());
        if (!name || !value)
            return std::nullopt;
        encoded.environment.append(*name + '=' + *value);
    }
    return encoded;
}

bool isDirectory(const QByteArray& path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

Outcome failedToStart(StartFailure failure, int error = 0)
{
    Outcome outcome;
    outcome.startFailure = failure;
    outcome.startError = error;
    return outcome;
}

#ifdef Q_OS_LINUX

QByteArray nameOf(const QByteArray& variable)
{
    return variable.left(variable.indexOf('='));
}

// The application's environment with `changes` set over it.
QList<QByteArray> environmentWith(const QList<QByteArray>& changes)
{
    QSet<QByteArray> changed;
    for (const QByteArray& variable : changes)
        changed.insert(nameOf(variable));
    QList<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (!changed.contains(nameOf(entry)))
            environment.append(entry);
    }
    return environment + changes;
}

Outcome start(const VynCommandRunner::Request& request, const EncodedRequest& encoded)
{
    VynSpawnedProgram::Setup setup;
    setup.program = encoded.program;
    setup.arguments = encoded.arguments;
    setup.environment = environmentWith(encoded.environment);
    setup.workingDirectory = encoded.workingDirectory;
    setup.feedsInput = !request.input.isEmpty();
    setup.collectsErrors = request.collectsErrors;
    VynSpawnedProgram spawned(setup);
    if (!spawned.started())
        return failedToStart(StartFailure::System, spawned.startError());

    const VynSpawnedProgram::Collected collected = spawned.communicate(
        request.input, request.timeoutMs, request.outputLimit, request.progress);
    Outcome outcome;
    outcome.exitCode = collected.exitCode;
    outcome.timedOut = collected.timedOut;
    outcome.outputLimitReached = collected.outputLimitReached;
    outcome.cancelled = collected.cancelled;
    outcome.output = collected.output;
    outcome.errors = collected.errors;
    return outcome;
}

#else

// Appends what arrived on one channel, up to `limit`; true once the limit is passed.
bool collect(QByteArray& collected, const QByteArray& arrived, qint64 limit)
{
    const qint64 room = limit - collected.size();
    collected += arrived.left(int(qMin<qint64>(arrived.size(), room)));
    return arrived.size() > room;
}

// Elsewhere QProcess runs the program; there is no process group of its own.
Outcome start(const VynCommandRunner::Request& request, const EncodedRequest& encoded)
{
    Q_UNUSED(encoded)
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto variable = request.environment.cbegin(); variable != request.environment.cend();
         ++variable)
        environment.insert(variable.key(), variable.value());
    process.setProcessEnvironment(environment);
    if (!request.collectsErrors)
        process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return failedToStart(StartFailure::System, ENOENT);
    process.write(request.input);
    process.closeWriteChannel();

    Outcome outcome;
    const QDeadlineTimer deadline(request.timeoutMs);
    while (process.state() != QProcess::NotRunning && !outcome.outputLimitReached) {
        if (deadline.hasExpired()) {
            outcome.timedOut = true;
            break;
        }
        if (!VynProgress::goesOn(request.progress)) {
            outcome.cancelled = true;
            break;
        }
        process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 100)));
        outcome.outputLimitReached =
            collect(outcome.output, process.readAllStandardOutput(), request.outputLimit)
            | collect(outcome.errors, process.readAllStandardError(), request.outputLimit);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
    }
    outcome.outputLimitReached |=
        collect(outcome.output, process.readAllStandardOutput(), request.outputLimit)
        | collect(outcome.errors, process.readAllStandardError(), request.outputLimit);
    if (!outcome.timedOut && !outcome.outputLimitReached && !outcome.cancelled)
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

#endif

}  // namespace

VynCommandRunner::Outcome VynCommandRunner::run(const Request& request)
{
    if (!VynProgress::goesOn(request.progress)) {
        Outcome outcome = failedToStart(StartFailure::Cancelled);
        outcome.cancelled = true;
        return outcome;
    }
    const std::optional<EncodedRequest> encoded = encode(request);
    if (!encoded)
        return failedToStart(StartFailure::InvalidText);
    if (!encoded->workingDirectory.isEmpty() && !isDirectory(encoded->workingDirectory))
        return failedToStart(StartFailure::MissingWorkingDirectory);
    return start(request, *encoded);
}

VynCommandRunner::Request VynCommandRunner::requestFor(const QString& command,
                                                       const QStringList& args, int timeoutMs)
{
    Request request;
    if (args.isEmpty()) {
        request.program = QLatin1String(interpreter);
        request.arguments = QStringList{QLatin1String(interpreterSwitch), command};
    } else {
        request.program = command;
        request.arguments = args;
    }
    request.timeoutMs = timeoutMs;
    return request;
}


QString VynCommandRunner::textUpToZero(const QByteArray& output)
{
    const int zero = output.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? output : output.left(zero));
}

std::optional<QByteArray> VynCommandRunner::variableName(const QString& name)
{
    const std::optional<QByteArray> bytes = VynFileName::toBytes(name);
    if (!bytes || bytes->isEmpty() || bytes->contains('='))
        return std::nullopt;
    return bytes;
}
