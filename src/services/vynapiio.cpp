#include "vynapiio.h"

#include "vynbytes.h"
#include "vyndeletion.h"
#include "vyndirectorylisting.h"
#include "vynfilecontents.h"
#include "vynfiledialogs.h"
#include "vynfilename.h"
#include "vynfilewriter.h"
#include "vynnametable.h"
#include "vynstandardpaths.h"
#include "vyndocumentcontext.h"
#include "vynnativewindow.h"
#include "vynwindowmanager.h"

#include <cerrno>

namespace {

using Reason = VynFileFailure::Reason;

const QString successKey = QStringLiteral("success");
const QString errorKey = QStringLiteral("error");
const QString messageKey = QStringLiteral("message");
const QString filePathKey = QStringLiteral("filePath");
const QString dataKey = QStringLiteral("data");
const QString modeKey = QStringLiteral("mode");
const QString pathKey = QStringLiteral("path");

// The "error" codes of failed results.
const VynNameTable<Reason, 10> errorCodes{{
    {"notFound", Reason::NotFound},
    {"isDirectory", Reason::IsDirectory},
    {"notRegular", Reason::NotRegular},
    {"permission", Reason::Permission},
    {"tooLarge", Reason::TooLarge},
    {"cancelled", Reason::Cancelled},
    {"exists", Reason::Exists},
    {"noSpace", Reason::NoSpace},
    {"io", Reason::Io},
    {"invalidData", Reason::InvalidData},
}};

// Why a file operation failed, in words; the system's own words where ours add nothing.
QString explanationOf(const VynFileFailure& failure)
{
    switch (failure.reason) {
    case Reason::NotFound:
        if (failure.systemError == 0)
            return QStringLiteral("the path holds a NUL character or an unpaired surrogate, "
                                  "which no file name can hold");
        break;
    case Reason::NotRegular:
        if (failure.systemError == ENXIO)
            return QStringLiteral("it is a pipe or socket that no program is reading");
        return QStringLiteral("it is a pipe, device or socket, not a regular file");
    case Reason::TooLarge:
        if (failure.systemError == EFBIG)
            return QStringLiteral("the contents would pass the file size limit of the process");
        return QStringLiteral("it is larger than %1 bytes, the most that is read whole")
            .arg(VynFileContents::maximumReadSize);
    case Reason::Exists:
        if (failure.systemError == ENOTDIR)
            return QStringLiteral("a part of the path that must be a folder is something else");
        break;
    case Reason::Io:
        if (failure.systemError == ETIMEDOUT)
            return QStringLiteral("the pipe or device took no more data for %1 seconds")
                .arg(VynFileWriter::specialFileTimeoutMs / 1000);
        break;
    default:
        break;
    }
    return qt_error_string(failure.systemError);
}

// `result` as a failure: "success" false, the error's code and a message.
QVariantMap failed(QVariantMap result, Reason reason, const QString& message)
{
    result.insert(successKey, false);
    result.insert(errorKey, errorCodes.nameOf(reason));
    result.insert(messageKey, message);
    return result;
}

QVariantMap failed(const QVariantMap& result, const VynFileFailure& failure, const char* action,
                   const QString& path)
{
    return failed(result, failure.reason,
                  QStringLiteral("Cannot %1 %2: %3")
                      .arg(QLatin1String(action), path, explanationOf(failure)));
}

// Data that cannot be written: too long, or with neither a byte nor a text form.
QVariantMap refusedData(const QVariantMap& result, VynBytes::Problem problem, const QString& path)
{
    const Reason reason =
        problem == VynBytes::Problem::NoByteForm ? Reason::InvalidData : Reason::TooLarge;
    return failed(result, reason,
                  QStringLiteral("Cannot write %1: the data %2")
                      .arg(path, VynBytes::explanation(problem)));
}

QVariantMap cancelled(const QVariantMap& result)
{
    return failed(result, Reason::Cancelled,
                  QStringLiteral("No file was chosen: the dialog was cancelled"));
}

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

VynApiIO::VynApiIO(VynDocumentContext& document, QObject* parent)
    : VynScriptObject(parent)
    , m_document(document)
{
}

QByteArray VynApiIO::dataToBytes(const QVariant& data) const
{
    return VynBytes::fromScriptValue(data).bytes;
}

QVariantMap VynApiIO::browseDirectories(QVariantMap options)
{
    options.insert(VynFileDialogs::typeKey, VynFileDialogs::typeDirectory);
    return browseFiles(options);
}

QVariantMap VynApiIO::browseFiles(QVariantMap options)
{
    // Dialogs are modal to the main window while it exists, and have no parent once it is gone.
    VynNativeWindow* main = m_document.windows().mainWindow();
    const QVariantMap result = VynFileDialogs::browse(options, main ? &main->widget() : nullptr);
    if (result.value(successKey).toBool())
        return result;
    if (!VynFileDialogs::namesDialog(options))
        return failed(result, Reason::Cancelled,
                      QStringLiteral("No dialog was opened: the type \"%1\" is not open, save or "
                                     "directory")
                          .arg(options.value(VynFileDialogs::typeKey).toString()));
    return cancelled(result);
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
    return VynFileName::exists(canonicalizePath(path));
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
        return cancelled(result);
    result.insert(filePathKey, path);

    const VynFileResult<QByteArray> contents = VynFileContents::read(path);
    if (!contents.ok())
        return failed(result, contents.failure(), "read", path);
    const QByteArray& read = contents.value();
    if (bytes) {
        result.insert(dataKey, scriptBytes(read));
    } else {
        const std::optional<QString> text = VynFileContents::textOf(read);
        if (!text)
            return failed(result, Reason::TooLarge,
                          QStringLiteral("Cannot read %1: its text is longer than %2 characters, "
                                         "the most one string holds")
                              .arg(path)
                              .arg(VynFileContents::maximumTextLength));
        result.insert(dataKey, *text);
    }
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
        return cancelled(result);
    result.insert(filePathKey, path);

    // Text is written as UTF-8 without a byte-order mark, line ends as they are; data that has no
    // text form (bytes, arrays) is bytes in either mode. Data that cannot be converted fails the
    // write and leaves the file as it was.
    const VynBytes::Conversion contents =
        bytes ? VynBytes::fromScriptValue(data) : VynBytes::textOrBytes(data);
    if (!contents.ok())
        return refusedData(result, contents.problem, path);
    if (const std::optional<VynFileFailure> failure = VynFileWriter::write(path, contents.bytes))
        return failed(result, *failure, "write", path);
    result.insert(successKey, true);
    return result;
}

QString VynApiIO::pathOrChoice(const QString& path, QVariantMap options, const QString& type)
{
    if (!path.isEmpty())
        return canonicalizePath(path);
    options.insert(VynFileDialogs::typeKey, type);
    return browseFiles(options).value(VynFileDialogs::selectedFileKey).toString();
}
