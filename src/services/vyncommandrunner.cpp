#include "vyncommandrunner.h"

#include <QProcess>

#ifdef Q_OS_WIN
static const char interpreter[] = "cmd";
static const char interpreterSwitch[] = "/C";
#else
static const char interpreter[] = "/bin/sh";
static const char interpreterSwitch[] = "-c";
#endif

QString VynCommandRunner::run(const QString& command, const QStringList& args, int timeoutMs)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    if (args.isEmpty())
        process.start(QLatin1String(interpreter), {QLatin1String(interpreterSwitch), command});
    else
        process.start(command, args);
    if (!process.waitForStarted())
        return QLatin1String("");
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
    return textUpToZero(process.readAllStandardOutput());
}

QString VynCommandRunner::textUpToZero(const QByteArray& output)
{
    const int zero = output.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? output : output.left(zero));
}
