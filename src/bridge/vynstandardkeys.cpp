#include "vynstandardkeys.h"

#include <QMetaEnum>

namespace {

struct Binding
{
    QKeySequence::StandardKey key;
    const char* sequence;  // the toolkit's portable text form
};

// One binding for every standard key: the common convention of desktops other than the Mac.
const Binding fallbackBindings[] = {
    {QKeySequence::HelpContents, "F1"},
    {QKeySequence::WhatsThis, "Shift+F1"},
    {QKeySequence::Open, "Ctrl+O"},
    {QKeySequence::Close, "Ctrl+W"},
    {QKeySequence::Save, "Ctrl+S"},
    {QKeySequence::New, "Ctrl+N"},
    {QKeySequence::Delete, "Del"},
    {QKeySequence::Cut, "Ctrl+X"},
    {QKeySequence::Copy, "Ctrl+C"},
    {QKeySequence::Paste, "Ctrl+V"},
    {QKeySequence::Undo, "Ctrl+Z"},
    {QKeySequence::Redo, "Ctrl+Shift+Z"},
    {QKeySequence::Back, "Alt+Left"},
    {QKeySequence::Forward, "Alt+Right"},
    {QKeySequence::Refresh, "F5"},
    {QKeySequence::ZoomIn, "Ctrl++"},
    {QKeySequence::ZoomOut, "Ctrl+-"},
    {QKeySequence::Print, "Ctrl+P"},
    {QKeySequence::AddTab, "Ctrl+T"},
    {QKeySequence::NextChild, "Ctrl+Tab"},
    {QKeySequence::PreviousChild, "Ctrl+Shift+Backtab"},
    {QKeySequence::Find, "Ctrl+F"},
    {QKeySequence::FindNext, "F3"},
    {QKeySequence::FindPrevious, "Shift+F3"},
    {QKeySequence::Replace, "Ctrl+H"},
    {QKeySequence::SelectAll, "Ctrl+A"},
    {QKeySequence::Bold, "Ctrl+B"},
    {QKeySequence::Italic, "Ctrl+I"},
    {QKeySequence::Underline, "Ctrl+U"},
    {QKeySequence::MoveToNextChar, "Right"},
    {QKeySequence::MoveToPreviousChar, "Left"},
    {QKeySequence::MoveToNextWord, "Ctrl+Right"},
    {QKeySequence::MoveToPreviousWord, "Ctrl+Left"},
    {QKeySequence::MoveToNextLine, "Down"},
    {QKeySequence::MoveToPreviousLine, "Up"},
    {QKeySequence::MoveToNextPage, "PgDown"},
    {QKeySequence::MoveToPreviousPage, "PgUp"},
    {QKeySequence::MoveToStartOfLine, "Home"},
    {QKeySequence::MoveToEndOfLine, "End"},
    {QKeySequence::MoveToStartOfBlock, "Ctrl+Up"},
    {QKeySequence::MoveToEndOfBlock, "Ctrl+Down"},
    {QKeySequence::MoveToStartOfDocument, "Ctrl+Home"},
    {QKeySequence::MoveToEndOfDocument, "Ctrl+End"},
    {QKeySequence::SelectNextChar, "Shift+Right"},
    {QKeySequence::SelectPreviousChar, "Shift+Left"},
    {QKeySequence::SelectNextWord, "Ctrl+Shift+Right"},
    {QKeySequence::SelectPreviousWord, "Ctrl+Shift+Left"},
    {QKeySequence::SelectNextLine, "Shift+Down"},
    {QKeySequence::SelectPreviousLine, "Shift+Up"},
    {QKeySequence::SelectNextPage, "Shift+PgDown"},
    {QKeySequence::SelectPreviousPage, "Shift+PgUp"},
    {QKeySequence::SelectStartOfLine, "Shift+Home"},
    {QKeySequence::SelectEndOfLine, "Shift+End"},
    {QKeySequence::SelectStartOfBlock, "Ctrl+Shift+Up"},
    {QKeySequence::SelectEndOfBlock, "Ctrl+Shift+Down"},
    {QKeySequence::SelectStartOfDocument, "Ctrl+Shift+Home"},
    {QKeySequence::SelectEndOfDocument, "Ctrl+Shift+End"},
    {QKeySequence::DeleteStartOfWord, "Ctrl+Backspace"},
    {QKeySequence::DeleteEndOfWord, "Ctrl+Del"},
    {QKeySequence::DeleteEndOfLine, "Ctrl+K"},
    {QKeySequence::InsertParagraphSeparator, "Return"},
    {QKeySequence::InsertLineSeparator, "Shift+Return"},
    {QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {QKeySequence::Preferences, "Ctrl+,"},
    {QKeySequence::Quit, "Ctrl+Q"},
    {QKeySequence::FullScreen, "F11"},
    {QKeySequence::Deselect, "Ctrl+Shift+A"},
    {QKeySequence::DeleteCompleteLine, "Ctrl+Shift+K"},
    {QKeySequence::Backspace, "Backspace"},
    {QKeySequence::Cancel, "Esc"},
};

}  // namespace

QKeySequence VynStandardKeys::sequenceFor(int standardKey)
{
    // A number outside the enumeration must not be cast to it.
    if (!QMetaEnum::fromType<QKeySequence::StandardKey>().valueToKey(standardKey)
        || standardKey == QKeySequence::UnknownKey)
        return QKeySequence();
    const auto key = static_cast<QKeySequence::StandardKey>(standardKey);
    const QKeySequence platform(key);
    return platform.isEmpty() ? fallbackFor(key) : platform;
}

QKeySequence VynStandardKeys::fallbackFor(QKeySequence::StandardKey key)
{
    for (const Binding& binding : fallbackBindings) {
        if (binding.key == key)
            return QKeySequence(QLatin1String(binding.sequence), QKeySequence::PortableText);
    }
    return QKeySequence();
}
