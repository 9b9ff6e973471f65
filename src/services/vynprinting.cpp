#include "vynprinting.h"

#include "vynnametable.h"
#include "vynpage.h"

#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {

const double defaultMarginMm = 10;

const VynNameTable<QPageLayout::Orientation, 2> orientations{{
    {"portrait", QPageLayout::Portrait},
    {"landscape", QPageLayout::Landscape},
}};

std::optional<QPageSize> pageSizeFrom(const QVariant& value, QString* error)
{
    if (!value.isValid())
        return QPageSize(QPageSize::A4);
    if (value.type() == QVariant::Map) {
        const QVariantMap size = value.toMap();
        const QSizeF millimetres(size.value(QStringLiteral("width")).toDouble(),
                                 size.value(QStringLiteral("height")).toDouble());
        if (millimetres.width() > 0 && millimetres.height() > 0)
            return QPageSize(millimetres, QPageSize::Millimeter);
        *error = QStringLiteral("the page size needs a width and a height in millimetres above 0");
        return std::nullopt;
    }
    const QString name = value.toString();
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.isValid() && size.key().compare(name, Qt::CaseInsensitive) == 0)
            return size;
    }
    *error =
        QStringLiteral("\"%1\" names no page size (such as A4, A5, Letter or Legal)").arg(name);
    return std::nullopt;
}

std::optional<QMarginsF> marginsFrom(const QVariant& value, QString* error)
{
    if (!value.isValid())
        return QMarginsF(defaultMarginMm, defaultMarginMm, defaultMarginMm, defaultMarginMm);
    QMarginsF margins;
    if (value.type() == QVariant::Map) {
        const QVariantMap sides = value.toMap();
        const auto side = [&sides](const char* name) {
            return sides.value(QLatin1String(name), defaultMarginMm).toDouble();
        };
        margins = QMarginsF(side("left"), side("top"), side("right"), side("bottom"));
    } else {
        bool isNumber = false;
        const double all = value.toDouble(&isNumber);
        if (!isNumber) {
            *error = QStringLiteral("the margins are a number of millimetres or {top, right, "
                                    "bottom, left}");
            return std::nullopt;
        }
        margins = QMarginsF(all, all, all, all);
    }
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
        *error = QStringLiteral("a margin is below 0");
        return std::nullopt;
    }
    return margins;
}

// The printer that the options and the user choose; nothing, with `refusal` set, for none.
bool choosePrinter(QPrinter& printer, const QVariantMap& options, QWidget* parent,
                   QVariantMap* refusal)
{
    if (!options.value(QStringLiteral("dialog"), true).toBool()) {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            *refusal = VynPrinting::failure(
                "noPrinter", QStringLiteral("Cannot print: the system has no printer"));
            return false;
        }
        return true;
    }
    // On the heap and going with its parent, as the file dialogs.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    delete dialog.data();
    if (!accepted)
        *refusal = VynPrinting::failure(
            "cancelled", QStringLiteral("Nothing was printed: the dialog was cancelled"));
    return accepted;
}

}  // namespace

std::optional<QPageLayout> VynPrinting::pageLayout(const QVariantMap& options, QString* error)
{
    const std::optional<QPageSize> size =
        pageSizeFrom(options.value(QStringLiteral("pageSize")), error);
    if (!size)
        return std::nullopt;
    const QString orientationName =
        options.value(QStringLiteral("orientation"), QStringLiteral("portrait")).toString();
    const std::optional<QPageLayout::Orientation> orientation =
        orientations.valueOf(orientationName);
    if (!orientation) {
        *error = QStringLiteral("the orientation \"%1\" is not portrait or landscape")
                     .arg(orientationName);
        return std::nullopt;
    }
    const std::optional<QMarginsF> margins =
        marginsFrom(options.value(QStringLiteral("margins")), error);
    if (!margins)
        return std::nullopt;
    const QPageLayout layout(*size, *orientation, *margins, QPageLayout::Millimeter);
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size();
    if (margins->left() + margins->right() >= page.width()
        || margins->top() + margins->bottom() >= page.height()) {
        *error = QStringLiteral("the margins leave no room on the page");
        return std::nullopt;
    }
    return layout;
}

QByteArray VynPrinting::pdf(VynPage& page, const QPageLayout& layout, bool backgrounds)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return QByteArray();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
    printer.setFullPage(false);
    if (!printer.setPageLayout(layout) || !page.print(printer, backgrounds))
        return QByteArray();
    QFile file(printer.outputFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantMap VynPrinting::print(VynPage& page, const QVariantMap& options, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QVariantMap refusal;
    if (!choosePrinter(printer, options, parent, &refusal))
        return refusal;
    if (!page.print(printer, options.value(QStringLiteral("background")).toBool()))
        return failure("printFailed", QStringLiteral("Cannot print on %1: the printer refused the "
                                                     "document")
                                          .arg(printer.printerName()));
    return {{QStringLiteral("success"), true}};
}

QVariantMap VynPrinting::failure(const char* error, const QString& message)
{
    return {{QStringLiteral("success"), false},
            {QStringLiteral("error"), QLatin1String(error)},
            {QStringLiteral("message"), message}};
}
