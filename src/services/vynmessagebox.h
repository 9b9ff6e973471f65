#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

// The modal message boxes that script asks for, with the application's own button texts. A button
// whose text is a standard one ("Save", "Don't Save", "Cancel", "OK", "Yes", "No", ...) takes that
// standard button's role, so that the platform orders it and Return and Escape find it; its text
// stays the application's. Texts are shown as plain text, never as markup.
class VynMessageBox
{
public:
    // Options: "title", "text", "informativeText", "icon" ("information", "warning", "critical",
    // "question"), "buttons" (texts; none gives one "OK"), "defaultButton" and "escapeButton" (an
    // index into "buttons" or one of its texts) and "checkboxLabel". The result is {button, index,
    // checked}: the chosen button's text and index ("" and -1 when the box went without one) and
    // whether the check box was ticked. Without a title the box has the title of `parent`'s window.
    static QVariantMap ask(const QVariantMap& options, QWidget* parent);

    // The title of a box that `parent` shows when nobody gave one: its window's title, else the
    // application's name.
    static QString titleFor(const QWidget* parent);
};
