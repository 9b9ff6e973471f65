#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

static QString withSlash(const QString& directory)
{
    return directory + QLatin1Char('/');
}

// Creates `directory` for its owner alone (the data of pages lives there); missing parents are
// created as usual.
static bool makePrivateDirectory(const QString& directory)
{
    if (!QDir().mkpath(QFileInfo(directory).absolutePath()))
        return false;
#ifdef Q_OS_UNIX
    return ::mkdir(QFile::encodeName(directory).constData(), S_IRWXU) == 0;
#else
    return QDir().mkdir(directory);
#endif
}

QString VynStandardPaths::tempPath()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

QString VynStandardPaths::userDataPath()
{
    const QString directory =
        dataDirectoryFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QDir(directory).exists())
        makePrivateDirectory(directory);
    return withSlash(directory);
}

QString VynStandardPaths::userDesktopPath()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString VynStandardPaths::userDocsPath()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString VynStandardPaths::userHomePath()
{
    return withSlash(QDir::homePath());
}

QString VynStandardPaths::canonicalizePath(const QString& path)
{
    if (path.startsWith(QLatin1String("-/")))
        return userDataPath() + path.mid(2);
    return path;
}

QString VynStandardPaths::dataDirectoryFor(const QString& platformLocation)
{
    if (!platformLocation.isEmpty())
        return platformLocation;
    return QDir::homePath() + QStringLiteral("/.") + QCoreApplication::applicationName();
}
