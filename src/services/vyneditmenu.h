#pragma once

#include <QPoint>

#include <functional>

class QWidget;

// The standard edit menu of editable fields and selected text, whatever the engine: Undo, Redo,
// Cut, Copy, Paste, Delete and Select All, in the toolkit's words for them and with the platform's
// shortcuts. The engine backend says which commands apply and carries out the chosen one.
class VynEditMenu
{
public:
    enum class Command { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };
    using Applies = std::function<bool(Command)>;
    using Run = std::function<void(Command)>;

    // Shows the menu at `globalPosition` and waits until it closes; runs the command chosen.
    static void exec(const QPoint& globalPosition, QWidget* parent, const Applies& applies,
                     const Run& run);
};
