#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;
class VynPage;

// Printing a window's page for script: to a PDF document, or on a printer that the user chooses in
// the platform's print dialog (or the default printer without one).
class VynPrinting
{
public:
    // The page layout of a PDF from the options "pageSize" (a standard size's name such as "A4" or
    // "Letter", in any letter case, or {width, height} in millimetres; default "A4"),
    // "orientation" ("portrait", the default, or "landscape") and "margins" (millimetres: one
    // number for every side, or {top, right, bottom, left}; default 10). Nothing, with `error`
    // set, for options that give no page.
    static std::optional<QPageLayout> pageLayout(const QVariantMap& options, QString* error);
    // The PDF document of the page's main frame laid out on such pages; empty when the engine
    // printed nothing.
    static QByteArray pdf(VynPage& page, const QPageLayout& layout, bool backgrounds);
    // Prints the page: after the print dialog, modal to `parent`, unless "dialog" is false, then
    // on the default printer; "background" prints the elements' backgrounds. The result is
    // {success} with "error" ("cancelled", "noPrinter" or "printFailed") and "message" on failure.
    static QVariantMap print(VynPage& page, const QVariantMap& options, QWidget* parent);
    // A failed result: {success: false, error, message}.
    static QVariantMap failure(const char* error, const QString& message);
};
