#include "vyneditmenu.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

struct Entry
{
    VynEditMenu::Command command;
    // The words of the toolkit's own edit menus, in its translations.
    const char* text;
    QKeySequence::StandardKey key;
    bool separatorBefore;
};

using Command = VynEditMenu::Command;

const Entry entries[] = {
    {Command::Undo, QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), QKeySequence::Undo, false},
    {Command::Redo, QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), QKeySequence::Redo, false},
    {Command::Cut, QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut, true},
    {Command::Copy, QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy, false},
    {Command::Paste, QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste, false},
    {Command::Delete, QT_TRANSLATE_NOOP("QLineEdit", "Delete"), QKeySequence::Delete, false},
    {Command::SelectAll, QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll,
     true},
};

}  // namespace

void VynEditMenu::exec(const QPoint& globalPosition, QWidget* parent, const Applies& applies,
                       const Run& run)
{
    // On the heap and going with its parent, as the dialogs.
    QPointer<QMenu> menu = new QMenu(parent);
    for (const Entry& entry : entries) {
        if (entry.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", entry.text));
        action->setShortcut(entry.key);
        action->setEnabled(applies(entry.command));
        action->setData(static_cast<int>(entry.command));
    }
    const QAction* chosen = menu->exec(globalPosition);
    const bool stillThere = menu;
    const int command = chosen && stillThere ? chosen->data().toInt() : -1;
    delete menu.data();
    if (command >= 0)
        run(static_cast<Command>(command));
}
