#include "vynfiledialogs.h"

#include "vynstandardpaths.h"

#include <QCoreApplication>
#include <QFileDialog>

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

    // The dialog preselects this filter entry only when one is named.
    QString* selectedFilterOrNone() { return selectedFilter.isEmpty() ? nullptr : &selectedFilter; }

    QString caption;
    QString path;
    QString filter;
    QString selectedFilter;
};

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
    DialogRequest request(options);
    const QString type = typeOf(options);
    QVariantMap result;
    QString selected;
    if (type == typeOpen) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Open File"));
        if (options.value(QStringLiteral("multiFile")).toBool()) {
            const QStringList files = QFileDialog::getOpenFileNames(
                parent, caption, request.path, request.filter, request.selectedFilterOrNone());
            result.insert(QStringLiteral("selectedFiles"), files);
            selected = files.value(0);
        } else {
            selected = QFileDialog::getOpenFileName(parent, caption, request.path, request.filter,
                                                    request.selectedFilterOrNone());
        }
    } else if (type == typeSave) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Save File"));
        selected = QFileDialog::getSaveFileName(parent, caption, request.path, request.filter,
                                                request.selectedFilterOrNone());
    } else if (type == typeDirectory) {
        const QString caption =
            captionOr(request.caption, QT_TRANSLATE_NOOP("VynApiIO", "Choose Directory"));
        selected = QFileDialog::getExistingDirectory(parent, caption, request.path,
                                                     QFileDialog::ShowDirsOnly);
    }
    result.insert(QStringLiteral("success"), !selected.isEmpty());
    result.insert(selectedFileKey, selected);
    return result;
}
