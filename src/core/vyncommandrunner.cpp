#include "vyncommandrunner.h"

#include "vynspawnedprogram.h"

#include <QProcess>

#ifdef Q_OS_WIN
static const char interpreter[] = "cmd";
static const char interpreterSwitch[] = "/C";
#else
static const char interpreter[] = "/bin/sh";
static const char interpreterSwitch[] = "-c";
#endif

#ifdef Q_OS_LINUX
static QByteArray outputOf(const QString& program, const QStringList& arguments, int timeoutMs)
{
    VynSpawnedProgram spawned(program, arguments);
    return spawned.started() ? spawned.readUntilFinished(timeoutMs) : QByteArray();
}
#else
static QByteArray outputOf(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        return QByteArray();
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
    return process.readAllStandardOutput();
}
#endif

QString VynCommandRunner::run(const QString& command, const QStringList& args, int timeoutMs)
{
    const QByteArray output = args.isEmpty()
        ? outputOf(QLatin1String(interpreter), {QLatin1String(interpreterSwitch), command},
                   timeoutMs)
        : outputOf(command, args, timeoutMs);
    return textUpToZero(output);
}

QString VynCommandRunner::textUpToZero(const QByteArray& output)
{
    const int zero = output.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? output : output.left(zero));
}
