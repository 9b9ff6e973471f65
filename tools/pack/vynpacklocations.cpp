#include "vynpacklocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

// Where the toolkit that vyn-pack runs on keeps rcc, and Debian's folder and package for it: Qt 6
// moved rcc from the binaries to the library executables.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
const char* const debianQtTools = "/usr/lib/qt6/libexec";
const char* const debianToolsPackage = "qt6-base-dev-tools";
QString toolkitTools()
{
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath);
}
#else
const char* const debianQtTools = "/usr/lib/qt5/bin";
const char* const debianToolsPackage = "qtbase5-dev-tools";
QString toolkitTools()
{
    return QLibraryInfo::location(QLibraryInfo::BinariesPath);
}
#endif

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QStringList VynPackLocations::rccCandidates()
{
    const QString rcc = QStringLiteral("rcc");
    QStringList candidates{ QDir(QCoreApplication::applicationDirPath()).filePath(rcc),
                            QDir(toolkitTools()).filePath(rcc),
                            QDir(QLatin1String(debianQtTools)).filePath(rcc) };
    candidates.removeDuplicates();
    return candidates;
}

std::optional<QString> VynPackLocations::rccTool(const QString& given, QString* error)
{
    if (!given.isEmpty()) {
        if (isExecutableFile(given))
            return given;
        *error = QStringLiteral("--rcc-tool %1 is not an executable file").arg(given);
        return std::nullopt;
    }
    const QStringList candidates = rccCandidates();
    for (const QString& candidate : candidates) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    *error = QStringLiteral("cannot find the resource compiler rcc (looked for %1); install "
                            "%2 or give --rcc-tool FILE")
                 .arg(candidates.join(QStringLiteral(", ")), QLatin1String(debianToolsPackage));
    return std::nullopt;
}

QString VynPackLocations::installedKeyDirectory()
{
    const QString configured = QStringLiteral(VYN_INSTALLED_KEY_DIR);
    if (QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(configured));
}

std::optional<QString> VynPackLocations::keyDirectory(const QString& given, QString* error)
{
    if (!given.isEmpty())
        return given;
    const QString fromEnvironment = qEnvironmentVariable("VYN_KEY_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = installedKeyDirectory();
    if (QFileInfo(installed).isDir())
        return installed;
    *error = QStringLiteral("no key set: give --keys DIR, set VYN_KEY_DIR, or install one in %1")
                 .arg(installed);
    return std::nullopt;
}
