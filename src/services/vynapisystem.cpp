#include "vynapisystem.h"

#include "vyncommandrunner.h"

#include <QSysInfo>

int VynApiSystem::bitness() const
{
    return QSysInfo::WordSize;
}

QString VynApiSystem::exec(const QString& command, const QStringList& args)
{
    return VynCommandRunner::run(command, args);
}

QString VynApiSystem::getEnv(const QString& variableName) const
{
    const QByteArray name = variableName.toLatin1();
    if (!qEnvironmentVariableIsSet(name.constData()))
        return QString();
    return QString::fromLatin1(qgetenv(name.constData()));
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
