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

// A string goes to the program as UTF-8, other data as the bytes writeFile would write.
std::optional<QByteArray> inputFrom(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QByteArray();
    if (value.type() == QVariant::String)
        return VynBytes::utf8Of(value.toString());
    return VynBytes::fromScriptValue(value);
}

// Output as UTF-8 text, zero bytes included (the byte-array overload stops at the first).
QString textOf(const QByteArray& output)
{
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

}  // namespace

int VynApiSystem::bitness() const
{
    return QSysInfo::WordSize;
}

QString VynApiSystem::exec(const QString& command, const QStringList& args)
{
    return VynCommandRunner::run(command, args);
}

QVariantMap VynApiSystem::run(const QVariantMap& options)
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

    QVariantMap result{{QStringLiteral("started"), false},
                       {QStringLiteral("exitCode"), -1},
                       {QStringLiteral("stdout"), QString()},
                       {QStringLiteral("stderr"), QString()},
                       {QStringLiteral("timedOut"), false}};
    const std::optional<QByteArray> input = inputFrom(options.value(QStringLiteral("stdin")));
    if (!input) {
        result.insert(QStringLiteral("message"),
                      QStringLiteral("Cannot start %1: the input is longer than %2 elements "
                                     "(array-like data) or %3 bytes (text as UTF-8)")
                          .arg(request.program)
                          .arg(VynBytes::maximumArrayLikeLength)
                          .arg(VynBytes::maximumUtf8Size));
        return result;
    }
    request.input = *input;

    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    if (!outcome.started()) {
        result.insert(QStringLiteral("message"), startFailureMessage(request, outcome));
        return result;
    }
    result.insert(QStringLiteral("started"), true);
    result.insert(QStringLiteral("exitCode"), outcome.exitCode);
    result.insert(QStringLiteral("stdout"), textOf(outcome.output));
    result.insert(QStringLiteral("stderr"), textOf(outcome.errors));
    result.insert(QStringLiteral("timedOut"), outcome.timedOut);
    const QString stopped = stopMessage(request, outcome);
    if (!stopped.isEmpty())
        result.insert(QStringLiteral("message"), stopped);
    return result;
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
