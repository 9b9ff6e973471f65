#include "vynstandardpaths.h"

#include "vynfoldercreation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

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

// Why the data folder at `directory` is not to be created at all: without a home folder the
// platform's location lies at the root of the file system, and nothing is created there.
static QString creationRefusal(const QString& directory)
{
    const bool homeIsRoot = QDir::homePath() == QDir::rootPath();
    if (homeIsRoot && QDir::cleanPath(directory).startsWith(QDir::rootPath() + QLatin1Char('.')))
        return qEnvironmentVariableIsEmpty("HOME") ? QStringLiteral("HOME is not set")
                                                   : QStringLiteral("the home folder is the root");
    const QString missing = VynFolderCreation::firstMissing(directory);
    if (!missing.isEmpty() && QFileInfo(missing).path() == QDir::rootPath())
        return QStringLiteral("it would add %1 at the root of the file system").arg(missing);
    return QString();
}

// The folder that stands in for a data folder that cannot be created: a private temporary folder,
// the same for the rest of the process and removed at its end. Said once, with the reason; the
// folder that was asked for when not even that can be made.
static QString fallbackDataDirectory(const QString& directory, const QString& reason)
{
    static std::unique_ptr<QTemporaryDir> fallback;
    if (!fallback) {
        fallback = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                   + QStringLiteral("/vyn-data-XXXXXX"));
        const QString instead = fallback->isValid()
            ? QStringLiteral("local storage and \"-/\" paths use %1 for this run")
                  .arg(fallback->path())
            : QStringLiteral("local storage stays in memory, and \"-/\" paths fail (no temporary "
                             "folder either: %1)").arg(fallback->errorString());
        qWarning("Vyn: cannot create the data folder %s (%s); %s",
                 qUtf8Printable(QDir::cleanPath(directory)), qUtf8Printable(reason),
                 qUtf8Printable(instead));
    }
    return fallback->isValid() ? fallback->path() : directory;
}

QString VynStandardPaths::userDataPath()
{
    const QString directory =
        dataDirectoryFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (QDir(directory).exists())
        return withSlash(directory);
    const QString refusal = creationRefusal(directory);
    if (refusal.isEmpty() && (makePrivateDirectory(directory) || QDir(directory).exists()))
        return withSlash(directory);
    return withSlash(fallbackDataDirectory(
        directory, refusal.isEmpty() ? VynFolderCreation::failureReason(directory) : refusal));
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
