/*
 * Creates and checks folders meant for one user. On Unix, ownership is judged against the
 * effective user, and the reasons come back as text fragments for a caller's message; elsewhere
 * the checks accept every folder.
 */
#include "vynprivatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError()
{
    // Call it straight after the failed call, before anything else can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// "user nobody, uid 65534", or the number alone for a user the system cannot name.
QString userText(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    const QString number = QStringLiteral("uid %1").arg(uid);
    return user ? QStringLiteral("user %1, %2").arg(QString::fromLocal8Bit(user->pw_name), number)
                : number;
}

QString modeText(mode_t mode)
{
    // Drops the file type bits and pads to four octal digits: 040775 becomes "mode 0775".
    return QStringLiteral("mode %1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// The first reason found wins: a folder with mode 0777 is reported as open to everyone, not to its
// group.
QString refusalOf(const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        return QStringLiteral("it belongs to %1").arg(userText(status.st_uid));
    if (status.st_mode & S_IWOTH)
        return QStringLiteral("everyone may change what it holds, %1")
            .arg(modeText(status.st_mode));
    if (status.st_mode & S_IWGRP)
        return QStringLiteral("its group may change what it holds, %1")
            .arg(modeText(status.st_mode));
    return QString();
}

}  // namespace
#endif

bool VynPrivateFolder::create(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
#ifdef Q_OS_UNIX
    // The mode is given at creation, so the folder never exists with wider access. A path that
    // already exists fails.
    return ::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0;
#else
    return QDir().mkdir(path);
#endif
}

QString VynPrivateFolder::refusal(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return systemError();
    return refusalOf(status);
#else
    Q_UNUSED(path)
    return QString();
#endif
}

bool VynPrivateFolder::makeOwnerOnly(const QString& path, QString* why)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // Unlike refusal(), this looks at the entry itself, so a link to a folder is turned down as no
    // folder.
    if (::lstat(name.constData(), &status) != 0) {
        *why = systemError();
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        *why = QStringLiteral("it is not a folder");
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        *why = QStringLiteral("it belongs to %1").arg(userText(status.st_uid));
        return false;
    }
    // chmod runs only when the mode differs, and 01700 counts as different.
    if ((status.st_mode & 07777) != S_IRWXU && ::chmod(name.constData(), S_IRWXU) != 0) {
        *why = systemError();
        return false;
    }
#else
    Q_UNUSED(path)
    Q_UNUSED(why)
#endif
    return true;
}
