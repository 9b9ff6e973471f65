#pragma once

class QAction;
class QWidget;

// The entries of a menu bar or menu that script fills.
class VynMenuEntries
{
public:
    // Removes every entry of `owner` at once. Actions that `owner` made and that no other menu
    // shows go too, under the lifetime rule (a handler may be clearing the menu its entry was
    // chosen from); menus stay alive, hidden: their entry belongs to the menu itself.
    static void clear(QWidget& owner);

private:
    static bool shownElsewhere(const QAction& action, const QWidget& owner);
    // The owner itself, and what the toolkit adds inside it (a bar's popup for entries that do not
    // fit); menus that script added are widgets of their own.
    static bool isPartOf(const QWidget* widget, const QWidget& owner);
};
