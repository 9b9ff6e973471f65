#include "vynfiledialogs.h"

#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>

const QString VynFileDialogs::typeKey = QStringLiteral("type");
const QString VynFileDialogs::typeOpen = QStringLiteral("open");
const QString VynFileDialogs::typeSave = QStringLiteral("save");
const QString VynFileDialogs::typeDirectory = QStringLiteral("directory");
const QString VynFileDialogs::selectedFileKey = QStringLiteral("selectedFile");

namespace {

// Default captions are translated in the context of the file-system service.
QString captionOr(const QString& caption, const char* defaultCaption)
{
    return caption.isEmpty() ? QCoreApplication::translate("VynApiIO", defaultCaption) : caption;
}

struct DialogRequest
{
    explicit DialogRequest(const QVariantMap& options)
        : caption(options.value(QStringLiteral("caption")).toString())
        , path(options.contains(QStringLiteral("path"))
                   ? options.value(QStringLiteral("path")).toString()
                   : VynStandardPaths::userDocsPath()
                         + options.value(QStringLiteral("defaultFileName")).toString())
        , filter(options.value(QStringLiteral("filter")).toString())
        , selectedFilter(options.value(QStringLiteral("selectedFilter")).toString())
    {
    }

    QString caption;
    QString path;
    QString filter;
    QString selectedFilter;
};

// Runs one modal dialog and returns the chosen files: none when it was cancelled or went away.
// The toolkit's static dialog functions build the dialog on the stack with `parent` as its parent,
// so a parent that goes away while the dialog runs frees the stack. This dialog lives on the heap
// and goes with its parent: exec() then reports it rejected. Without DontUseNativeDialog it is the
// platform's native dialog where there is one, as with the static functions.
QStringList ask(QWidget* parent, const QString& caption, const DialogRequest& request,
                QFileDialog::FileMode mode, QFileDialog::AcceptMode acceptMode)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, request.path, request.filter);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(acceptMode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!request.selectedFilter.isEmpty())
        dialog->selectNameFilter(request.selectedFilter);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return chosen;
}

}  // namespace

static QString typeOf(const QVariantMap& options)
{
    return options.value(VynFileDialogs::typeKey, VynFileDialogs::typeSave).toString().toLower();
}

bool VynFileDialogs::namesDialog(const QVariantMap& options)
{
    const QString type = typeOf(options);
    return type == typeOpen || type == typeSave || type == typeDirectory;
}

QVariantMap VynFileDialogs::browse(const QVariantMap& options, QWidget* parent)
{
    const DialogRequest request(options);
    const QString type = typeOf(options);
    QVariantMap result;
    QString selected;
    if (type == typeOpen) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Open File"));
        const bool several = options.value(QStringLiteral("multiFile")).toBool();
        const QStringList files =
            ask(parent, caption, request, several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile,
                QFileDialog::AcceptOpen);
        if (several)
            result.insert(QStringLiteral("selectedFiles"), files);
        selected = files.value(0);
    } else if (type == typeSave) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Save File"));
        selected = ask(parent, caption, request, QFileDialog::AnyFile, QFileDialog::AcceptSave)
                       .value(0);
    } else if (type == typeDirectory) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Choose Directory"));
        // The directory dialog takes no filter.
        DialogRequest directoryRequest = request;
        directoryRequest.filter.clear();
        directoryRequest.selectedFilter.clear();
        selected = ask(parent, caption, directoryRequest, QFileDialog::Directory,
                       QFileDialog::AcceptOpen)
                       .value(0);
    }
    result.insert(QStringLiteral("success"), !selected.isEmpty());
    result.insert(selectedFileKey, selected);
    return result;
}
