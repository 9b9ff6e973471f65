#include "vynpacklocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

const char* const debianQtBinaries = "/usr/lib/qt5/bin";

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
                            QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath)).filePath(rcc),
                            QDir(QLatin1String(debianQtBinaries)).filePath(rcc) };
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
                            "qtbase5-dev-tools or give --rcc-tool FILE")
                 .arg(candidates.join(QStringLiteral(", ")));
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
