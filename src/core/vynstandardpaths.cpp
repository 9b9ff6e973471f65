#include "vynstandardpaths.h"

#include "vynfoldercreation.h"
#include "vynprivatefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

const char* const VynStandardPaths::storageFolderName = ".vyn-storage";

static QString withSlash(const QString& directory)
{
    return directory + QLatin1Char('/');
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

// The folder that stands in for a data folder that cannot be created or is not to be used (`what`
// happened to `directory`, and why): a private temporary folder, the same for the rest of the
// process and removed at its end. Said once, with the reason; the folder that was asked for when
// not even that can be made.
static QString fallbackDataDirectory(const char* what, const QString& directory,
                                     const QString& reason)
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
        qWarning("Vyn: %s the data folder %s (%s); %s", what,
                 qUtf8Printable(QDir::cleanPath(directory)), qUtf8Printable(reason),
                 qUtf8Printable(instead));
    }
    return fallback->isValid() ? fallback->path() : directory;
}

QString VynStandardPaths::userDataPath()
{
    const QString directory =
        dataDirectoryFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QDir(directory).exists()) {
        QString failure = creationRefusal(directory);
        if (failure.isEmpty() && !VynPrivateFolder::create(directory) && !QDir(directory).exists())
            failure = VynFolderCreation::failureReason(directory);
        if (!failure.isEmpty())
            return withSlash(fallbackDataDirectory("cannot create", directory, failure));
    }
    const QString refusal = VynPrivateFolder::refusal(directory);
    if (!refusal.isEmpty())
        return withSlash(fallbackDataDirectory("not using", directory, refusal));
    return withSlash(directory);
}

// Local storage files that the engine left in the data folder itself, where earlier versions kept
// its storage: each origin's database and the journal beside it.
static QStringList storageFilesIn(const QString& directory)
{
    const QStringList patterns{ QStringLiteral("*.localstorage"),
                                QStringLiteral("*.localstorage-journal"),
                                QStringLiteral("*.localstorage-wal"),
                                QStringLiteral("*.localstorage-shm") };
    return QDir(directory).entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
}

static void moveStorageFiles(const QString& from, const QString& to)
{
    const QStringList names = storageFilesIn(from);
    for (const QString& name : names) {
        if (!QFile::rename(QDir(from).filePath(name), QDir(to).filePath(name)))
            qWarning("Vyn: cannot move the local storage file %s into %s",
                     QDir(from).filePath(name).toLocal8Bit().constData(),
                     to.toLocal8Bit().constData());
    }
}

static bool storageInMemory = false;

void VynStandardPaths::keepStorageInMemory()
{
    storageInMemory = true;
}

QString VynStandardPaths::localStoragePath()
{
    static QString refused;
    if (storageInMemory)
        return QString();
    const QString data = userDataPath();
    const QString storage = data + QLatin1String(storageFolderName);
    QString why;
    if (!QFileInfo::exists(storage) && !QFileInfo(storage).isSymLink()) {
        if (VynPrivateFolder::create(storage)) {
            moveStorageFiles(data, storage);
            return withSlash(storage);
        }
        why = VynFolderCreation::failureReason(storage);
    } else if (VynPrivateFolder::makeOwnerOnly(storage, &why)) {
        return withSlash(storage);
    }
    if (refused != storage)
        qWarning("Vyn: local storage stays in memory: cannot use %s (%s)",
                 storage.toLocal8Bit().constData(), why.toLocal8Bit().constData());
    refused = storage;
    return QString();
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
