#include "vynapiio.h"

#include "vynbytes.h"
#include "vyndeletion.h"
#include "vyndirectorylisting.h"
#include "vynfiledialogs.h"
#include "vynfilecontents.h"
#include "vynstandardpaths.h"
#include "vynwindowmanager.h"

#include <QFileInfo>

namespace {

const QString successKey = QStringLiteral("success");
const QString filePathKey = QStringLiteral("filePath");
const QString dataKey = QStringLiteral("data");
const QString modeKey = QStringLiteral("mode");
const QString pathKey = QStringLiteral("path");

// Only the first letter of a mode counts: b (either case) means bytes, anything else text.
bool isByteMode(const QString& mode)
{
    return mode.left(1).toLower() == QLatin1String("b");
}

// A null byte array reaches script as null; an empty file reads as an empty byte array.
QVariant scriptBytes(const QByteArray& bytes)
{
    return bytes.isNull() ? QVariant(QByteArray("", 0)) : QVariant(bytes);
}

}  // namespace

VynApiIO::VynApiIO(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
}

QByteArray VynApiIO::dataToBytes(const QVariant& data) const
{
    return VynBytes::fromScriptValue(data).value_or(QByteArray());
}

QVariantMap VynApiIO::browseDirectories(QVariantMap options)
{
    options.insert(VynFileDialogs::typeKey, VynFileDialogs::typeDirectory);
    return browseFiles(options);
}

QVariantMap VynApiIO::browseFiles(QVariantMap options)
{
    // Dialogs are modal to the main window while it exists, and have no parent once it is gone.
    return VynFileDialogs::browse(options, m_windows.mainWindow());
}

QString VynApiIO::canonicalizePath(const QString& path) const
{
    return VynStandardPaths::canonicalizePath(path);
}

bool VynApiIO::deletePath(const QString& path)
{
    return VynDeletion::removePath(canonicalizePath(path));
}

QVariantList VynApiIO::listDirectory(const QString& path)
{
    return listDirectory(QVariantMap{{pathKey, path}});
}

QVariantList VynApiIO::listDirectory(QVariantMap options)
{
    VynDirectoryListing::Options listing;
    listing.files = options.value(QStringLiteral("files")).toBool();
    listing.directories = options.value(QStringLiteral("directories")).toBool();
    listing.hidden = options.value(QStringLiteral("hidden")).toBool();
    listing.system = options.value(QStringLiteral("system")).toBool();

    QString path = options.value(pathKey).toString();
    if (path.isEmpty()) {
        // The directory dialog then starts from an empty path, not from the documents directory.
        options.insert(pathKey, QString());
        path = browseDirectories(options).value(VynFileDialogs::selectedFileKey).toString();
        if (path.isEmpty())
            return QVariantList();
    } else {
        path = canonicalizePath(path);
    }

    const QStringList names =
        VynDirectoryListing::names(path, VynDirectoryListing::filterFor(listing));
    QVariantList result;
    result.reserve(names.size());
    for (const QString& name : names)
        result.append(name);
    return result;
}

bool VynApiIO::pathExists(const QString& path) const
{
    return QFileInfo::exists(canonicalizePath(path));
}

QVariantMap VynApiIO::readFile(const QString& filePath)
{
    return readFile(QVariantMap{{filePathKey, filePath}});
}

QVariantMap VynApiIO::readFile(QVariantMap options)
{
    QVariantMap result{{successKey, false}};
    const bool bytes = isByteMode(options.value(modeKey).toString());
    const QString path =
        pathOrChoice(options.value(filePathKey).toString(), options, VynFileDialogs::typeOpen);
    if (path.isEmpty())
        return result;
    result.insert(filePathKey, path);

    const std::optional<QByteArray> contents = VynFileContents::read(path);
    if (!contents)
        return result;
    result.insert(dataKey,
                  bytes ? scriptBytes(*contents) : QVariant(VynFileContents::textOf(*contents)));
    result.insert(successKey, true);
    return result;
}

QString VynApiIO::tempPath() const
{
    return VynStandardPaths::tempPath();
}

QString VynApiIO::userDataPath() const
{
    return VynStandardPaths::userDataPath();
}

QString VynApiIO::userDesktopPath() const
{
    return VynStandardPaths::userDesktopPath();
}

QString VynApiIO::userDocsPath() const
{
    return VynStandardPaths::userDocsPath();
}

QString VynApiIO::userHomePath() const
{
    return VynStandardPaths::userHomePath();
}

QVariantMap VynApiIO::writeFile(const QString& filePath, const QVariant& data)
{
    return writeFile(QVariantMap{{filePathKey, filePath}, {dataKey, data}});
}

QVariantMap VynApiIO::writeFile(QVariantMap options)
{
    QVariantMap result{{successKey, false}};
    const QVariant data = options.value(dataKey);
    const QString defaultMode =
        data.type() == QVariant::String ? QStringLiteral("text") : QStringLiteral("binary");
    const bool bytes = isByteMode(options.value(modeKey, defaultMode).toString());
    const QString path =
        pathOrChoice(options.value(filePathKey).toString(), options, VynFileDialogs::typeSave);
    if (path.isEmpty())
        return result;
    result.insert(filePathKey, path);

    // Text is written as UTF-8 without a byte-order mark, line ends as they are. Data too long to
    // convert fails the write and leaves the file as it was.
    const std::optional<QByteArray> contents =
        bytes ? VynBytes::fromScriptValue(data) : data.toString().toUtf8();
    result.insert(successKey, contents && VynFileContents::write(path, *contents));
    return result;
}

QString VynApiIO::pathOrChoice(const QString& path, QVariantMap options, const QString& type)
{
    if (!path.isEmpty())
        return canonicalizePath(path);
    options.insert(VynFileDialogs::typeKey, type);
    return browseFiles(options).value(VynFileDialogs::selectedFileKey).toString();
}
