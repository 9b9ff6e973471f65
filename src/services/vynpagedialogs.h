#pragma once

#include <QString>

#include <optional>

class QWidget;

// The page's own alert(), confirm() and prompt(), as every engine backend shows them: modal on the
// page's window, titled with that window's title (else the application's name), their text plain.
class VynPageDialogs
{
public:
    static void alert(QWidget* view, const QString& text);
    static bool confirm(QWidget* view, const QString& text);
    // The text entered, or nothing when the user cancelled.
    static std::optional<QString> prompt(QWidget* view, const QString& text,
                                         const QString& defaultValue);
};
