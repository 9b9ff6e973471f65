#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

static QString withSlash(const QString& directory)
{
    return directory + QLatin1Char('/');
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
        QDir().mkpath(directory);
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
