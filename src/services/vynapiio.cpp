#include "vynapiio.h"

#include "vynbytes.h"
#include "vyndeletion.h"
#include "vyndirectorylisting.h"
#include "vynfilecontents.h"
#include "vynfiledialogs.h"
#include "vynfilename.h"
#include "vynfilewriter.h"
#include "vynnametable.h"
#include "vynprogress.h"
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
    case Reason::Cancelled:
        return QStringLiteral("the call was cancelled");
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

bool wasCancelled(const VynProgress* progress)
{
    return progress && progress->isCancelled();
}

// A result that is there before any work: a dialog that was cancelled.
VynCall::Work known(const QVariant& result)
{
    return [result](const QVariantMap&, VynProgress*) { return VynCall::Outcome{result}; };
}

// The result of a read of `path` in text or byte mode.
VynCall::Outcome readOutcome(const QString& path, bool bytes, VynProgress* progress)
{
    const QVariantMap result{{successKey, false}, {filePathKey, path}};
    const VynFileResult<QByteArray> contents = VynFileContents::read(path, progress);
    if (!contents.ok())
        return {failed(result, contents.failure(), "read", path),
                contents.failure().reason == Reason::Cancelled};
    const QByteArray& read = contents.value();
    QVariantMap done = result;
    if (bytes) {
        done.insert(dataKey, scriptBytes(read));
    } else {
        const std::optional<QString> text = VynFileContents::textOf(read);
        if (!text)
            return {failed(result, Reason::TooLarge,
                           QStringLiteral("Cannot read %1: its text is longer than %2 characters, "
                                          "the most one string holds")
                               .arg(path)
                               .arg(VynFileContents::maximumTextLength))};
        done.insert(dataKey, *text);
    }
    done.insert(successKey, true);
    return {done};
}

// The result of writing `data` to `path`, in byte mode or, where the data has one, its text form;
// without a mode, text for a string and bytes for anything else.
VynCall::Outcome writeOutcome(const QString& path, const QVariant& data,
                              const std::optional<QString>& mode, VynProgress* progress)
{
    const QVariantMap result{{successKey, false}, {filePathKey, path}};
    const QString defaultMode =
        data.type() == QVariant::String ? QStringLiteral("text") : QStringLiteral("binary");
    const bool bytes = isByteMode(mode.value_or(defaultMode));
    // Text is written as UTF-8 without a byte-order mark, line ends as they are; data that has no
    // text form (bytes, arrays) is bytes in either mode. Data that cannot be converted fails the
    // write and leaves the file as it was.
    const VynBytes::Conversion contents =
        bytes ? VynBytes::fromScriptValue(data) : VynBytes::textOrBytes(data);
    if (!contents.ok())
        return {refusedData(result, contents.problem, path)};
    if (const std::optional<VynFileFailure> failure =
            VynFileWriter::write(path, contents.bytes, progress))
        return {failed(result, *failure, "write", path), failure->reason == Reason::Cancelled};
    QVariantMap done = result;
    done.insert(successKey, true);
    return {done};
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
    return browse(m_document, options);
}

QVariantMap VynApiIO::browse(VynDocumentContext& document, QVariantMap options)
{
    // Dialogs are modal to the main window while it exists, and have no parent once it is gone.
    VynNativeWindow* main = document.windows().mainWindow();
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
    return deletion(path)({}, nullptr).result.toBool();
}

QObject* VynApiIO::startDeletePath(const QString& path)
{
    return call([path] { return deletion(path); });
}

VynCall::Work VynApiIO::deletion(const QString& path)
{
    const QString canonical = VynStandardPaths::canonicalizePath(path);
    return [canonical](const QVariantMap&, VynProgress* progress) {
        const bool removed = VynDeletion::removePath(canonical, progress);
        return VynCall::Outcome{removed, !removed && wasCancelled(progress)};
    };
}

QStringList VynApiIO::listDirectory(const QString& path)
{
    return listDirectory(QVariantMap{{pathKey, path}});
}

QStringList VynApiIO::listDirectory(QVariantMap options)
{
    return listing(m_document, options)({}, nullptr).result.toStringList();
}

QObject* VynApiIO::startListDirectory(const QString& path)
{
    return startListDirectory(QVariantMap{{pathKey, path}});
}

QObject* VynApiIO::startListDirectory(const QVariantMap& options)
{
    VynDocumentContext& document = m_document;
    return call([&document, options] { return listing(document, options); });
}

VynCall::Work VynApiIO::listing(VynDocumentContext& document, QVariantMap options)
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
        options.insert(VynFileDialogs::typeKey, VynFileDialogs::typeDirectory);
        path = browse(document, options).value(VynFileDialogs::selectedFileKey).toString();
        if (path.isEmpty())
            return known(QStringList());
    } else {
        path = VynStandardPaths::canonicalizePath(path);
    }
    const QDir::Filters filter = VynDirectoryListing::filterFor(listing);
    return [path, filter](const QVariantMap&, VynProgress* progress) {
        const QStringList names = VynDirectoryListing::names(path, filter, progress);
        return VynCall::Outcome{names, names.isEmpty() && wasCancelled(progress)};
    };
}

bool VynApiIO::pathExists(const QString& path) const
{
    return existence(path)({}, nullptr).result.toBool();
}

QObject* VynApiIO::startPathExists(const QString& path)
{
    return call([path] { return existence(path); });
}

VynCall::Work VynApiIO::existence(const QString& path)
{
    const QString canonical = VynStandardPaths::canonicalizePath(path);
    return [canonical](const QVariantMap&, VynProgress*) {
        return VynCall::Outcome{VynFileName::exists(canonical)};
    };
}

QVariantMap VynApiIO::readFile(const QString& filePath)
{
    return readFile(QVariantMap{{filePathKey, filePath}});
}

QVariantMap VynApiIO::readFile(QVariantMap options)
{
    return reading(m_document, options)({}, nullptr).result.toMap();
}

QObject* VynApiIO::startReadFile(const QString& filePath)
{
    return startReadFile(QVariantMap{{filePathKey, filePath}});
}

QObject* VynApiIO::startReadFile(const QVariantMap& options)
{
    VynDocumentContext& document = m_document;
    return call([&document, options] { return reading(document, options); });
}

VynCall::Work VynApiIO::reading(VynDocumentContext& document, const QVariantMap& options)
{
    const bool bytes = isByteMode(options.value(modeKey).toString());
    const QString path = pathOrChoice(document, options.value(filePathKey).toString(), options,
                                      VynFileDialogs::typeOpen);
    if (path.isEmpty())
        return known(cancelled(QVariantMap{{successKey, false}}));
    return [path, bytes](const QVariantMap&, VynProgress* progress) {
        return readOutcome(path, bytes, progress);
    };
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
    return writing(m_document, options)({}, nullptr).result.toMap();
}

QObject* VynApiIO::startWriteFile(const QString& filePath, const QVariant& data)
{
    return startWriteFile(QVariantMap{{filePathKey, filePath}, {dataKey, data}});
}

QObject* VynApiIO::startWriteFile(const QVariantMap& options)
{
    VynDocumentContext& document = m_document;
    return call([&document, options] { return writing(document, options); });
}

VynCall::Work VynApiIO::writing(VynDocumentContext& document, const QVariantMap& options)
{
    const QString path = pathOrChoice(document, options.value(filePathKey).toString(), options,
                                      VynFileDialogs::typeSave);
    if (path.isEmpty())
        return known(cancelled(QVariantMap{{successKey, false}}));
    const QVariant data = options.value(dataKey);
    const std::optional<QString> mode =
        options.contains(modeKey) ? std::optional<QString>(options.value(modeKey).toString())
                                  : std::nullopt;
    // The data may come in pieces, as the call's input.
    return [path, data, mode](const QVariantMap& inputs, VynProgress* progress) {
        return writeOutcome(path, inputs.value(dataKey, data), mode, progress);
    };
}

QObject* VynApiIO::call(VynCall::Preparation preparation)
{
    return new VynCall(std::move(preparation), *this);
}

QString VynApiIO::pathOrChoice(VynDocumentContext& document, const QString& path,
                               QVariantMap options, const QString& type)
{
    if (!path.isEmpty())
        return VynStandardPaths::canonicalizePath(path);
    options.insert(VynFileDialogs::typeKey, type);
    return browse(document, options).value(VynFileDialogs::selectedFileKey).toString();
}
