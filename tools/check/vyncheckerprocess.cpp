#include "vyncheckerprocess.h"

#include <QCoreApplication>
#include <QProcess>

QString VynCheckerProcess::path()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vyn-check");
}

int VynCheckerProcess::run(const QStringList& arguments)
{
    QProcess checker;
    checker.setProcessChannelMode(QProcess::ForwardedChannels);
    checker.setInputChannelMode(QProcess::ForwardedInputChannel);
    checker.start(path(), arguments);
    if (!checker.waitForStarted(-1))
        return notStarted;
    checker.waitForFinished(-1);
    return checker.exitStatus() == QProcess::NormalExit ? checker.exitCode() : notStarted;
}
