#include "vynapisystem.h"

#include "vynbytes.h"
#include "vyncommandrunner.h"
#include "vynfilename.h"
#include "vynstandardpaths.h"

#include <QSysInfo>

#include <cerrno>

namespace {

using StartFailure = VynCommandRunner::StartFailure;

// The time limit that "timeout" asks for: a positive number of milliseconds up to the default.
int timeoutFrom(const QVariant& value)
{
    bool ok = false;
    const double milliseconds = value.toDouble(&ok);
    if (!ok || !(milliseconds > 0) || milliseconds >= VynCommandRunner::defaultTimeoutMs)
        return VynCommandRunner::defaultTimeoutMs;
    return qMax(1, int(milliseconds));
}

QMap<QString, QString> environmentFrom(const QVariantMap& variables)
{
    QMap<QString, QString> environment;
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
        environment.insert(variable.key(), variable.value().toString());
    return environment;
}

// Output as UTF-8 text, zero bytes included (the byte-array overload stops at the first), or as
// the bytes themselves.
QVariant outputOf(const QByteArray& output, bool asBytes)
{
    if (asBytes)
        return output.isNull() ? QByteArray("", 0) : output;
    return QString::fromUtf8(output.constData(), output.size());
}

QString startFailureMessage(const VynCommandRunner::Request& request,
                            const VynCommandRunner::Outcome& outcome)
{
    switch (outcome.startFailure) {
    case StartFailure::InvalidText:
        return QStringLiteral("Cannot start %1: the command, an argument, the working directory "
                              "or a variable holds a NUL character or an unpaired surrogate, or a "
                              "variable's name is empty or holds \"=\"")
            .arg(request.program);
    case StartFailure::MissingWorkingDirectory:
        return QStringLiteral("Cannot start %1: the working directory %2 is not a folder")
            .arg(request.program, request.workingDirectory);
    case StartFailure::System:
        if (request.program.isEmpty())
            return QStringLiteral("No program started: \"command\" is empty");
        if (outcome.startError == ENOENT)
            return QStringLiteral("Cannot start %1: no such program").arg(request.program);
        return QStringLiteral("Cannot start %1: %2")
            .arg(request.program, qt_error_string(outcome.startError));
    case StartFailure::Cancelled:
        return QStringLiteral("Did not start %1: the call was cancelled").arg(request.program);
    case StartFailure::None:
        break;
    }
    return QString();
}

QString stopMessage(const VynCommandRunner::Request& request,
                    const VynCommandRunner::Outcome& outcome)
{
    if (outcome.timedOut)
        return QStringLiteral("%1 ran longer than %2 ms and was stopped with its process group")
            .arg(request.program)
            .arg(request.timeoutMs);
    if (outcome.outputLimitReached)
        return QStringLiteral("%1 printed more than %2 bytes on one stream and was stopped with "
                              "its process group; the first %2 bytes are kept")
            .arg(request.program)
            .arg(request.outputLimit);
    return QString();
}

const QString stdinKey = QStringLiteral("stdin");

// The result of running the program of `request`, given `stdinData`, its output in `encoding`.
VynCall::Outcome runOutcome(VynCommandRunner::Request request, const QString& encoding,
                            const QVariant& stdinData, VynProgress* progress)
{
    const bool asBytes = encoding == QLatin1String("bytes");
    QVariantMap result{{QStringLiteral("started"), false},
                       {QStringLiteral("exitCode"), -1},
                       {QStringLiteral("stdout"), outputOf(QByteArray(), asBytes)},
                       {QStringLiteral("stderr"), outputOf(QByteArray(), asBytes)},
                       {QStringLiteral("timedOut"), false}};
    if (!asBytes && !encoding.isEmpty() && encoding != QLatin1String("text")) {
        result.insert(QStringLiteral("message"),
                      QStringLiteral("Cannot start %1: the encoding \"%2\" is neither \"text\" "
                                     "nor \"bytes\"")
                          .arg(request.program, encoding));
        return {result};
    }
    // A string goes to the program as UTF-8, other data as the bytes writeFile would write.
    const VynBytes::Conversion input = VynBytes::textOrBytes(stdinData);
    if (!input.ok()) {
        result.insert(QStringLiteral("message"),
                      QStringLiteral("Cannot start %1: its stdin %2")
                          .arg(request.program, VynBytes::explanation(input.problem)));
        return {result};
    }
    request.input = input.bytes;
    request.progress = progress;

    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    if (!outcome.started()) {
        result.insert(QStringLiteral("message"), startFailureMessage(request, outcome));
        return {result};
    }
    result.insert(QStringLiteral("started"), true);
    result.insert(QStringLiteral("exitCode"), outcome.exitCode);
    result.insert(QStringLiteral("stdout"), outputOf(outcome.output, asBytes));
    result.insert(QStringLiteral("stderr"), outputOf(outcome.errors, asBytes));
    result.insert(QStringLiteral("timedOut"), outcome.timedOut);
    const QString stopped = stopMessage(request, outcome);
    if (!stopped.isEmpty())
        result.insert(QStringLiteral("message"), stopped);
    return {result, outcome.cancelled};
}

}  // namespace

int VynApiSystem::bitness() const
{
    return QSysInfo::WordSize;
}

QString VynApiSystem::exec(const QString& command, const QStringList& args)
{
    return execution(command, args)({}, nullptr).result.toString();
}

QObject* VynApiSystem::startExec(const QString& command, const QStringList& args)
{
    return new VynCall([command, args] { return execution(command, args); }, *this);
}

VynCall::Work VynApiSystem::execution(const QString& command, const QStringList& args)
{
    return [command, args](const QVariantMap&, VynProgress* progress) {
        VynCommandRunner::Request request = VynCommandRunner::requestFor(command, args);
        request.progress = progress;
        const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
        return VynCall::Outcome{VynCommandRunner::textUpToZero(outcome.output), outcome.cancelled};
    };
}

QVariantMap VynApiSystem::run(const QVariantMap& options)
{
    return running(options)({}, nullptr).result.toMap();
}

QObject* VynApiSystem::startRun(const QVariantMap& options)
{
    return new VynCall([options] { return running(options); }, *this);
}

VynCall::Work VynApiSystem::running(const QVariantMap& options)
{
    VynCommandRunner::Request request;
    request.program = options.value(QStringLiteral("command")).toString();
    request.arguments = options.value(QStringLiteral("args")).toStringList();
    const QString directory = options.value(QStringLiteral("cwd")).toString();
    request.workingDirectory =
        directory.isEmpty() ? QString() : VynStandardPaths::canonicalizePath(directory);
    request.environment = environmentFrom(options.value(QStringLiteral("env")).toMap());
    request.collectsErrors = true;
    request.timeoutMs = timeoutFrom(options.value(QStringLiteral("timeout")));

    const QString encoding = options.value(QStringLiteral("encoding")).toString();
    const QVariant stdinData = options.value(stdinKey);
    return [request, encoding, stdinData](const QVariantMap& inputs, VynProgress* progress) {
        return runOutcome(request, encoding, inputs.value(stdinKey, stdinData), progress);
    };
}

QString VynApiSystem::getEnv(const QString& variableName) const
{
    // Names and values are bytes, as file names are, and cross in the same form; a name that no
    // variable can have has no value.
    const std::optional<QByteArray> name = VynCommandRunner::variableName(variableName);
    if (!name || !qEnvironmentVariableIsSet(name->constData()))
        return QString();
    return VynFileName::fromBytes(qgetenv(name->constData()));
}

QString VynApiSystem::os() const
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}
