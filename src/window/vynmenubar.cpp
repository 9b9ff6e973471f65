#include "vynmenubar.h"

#include "vynmenu.h"

#include <QAction>

VynMenuBar::VynMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
}

VynMenuBar::~VynMenuBar() = default;

QObject* VynMenuBar::addAction(const QString& title)
{
    return QMenuBar::addAction(title);
}

QObject* VynMenuBar::addMenu(const QString& title)
{
    VynMenu* menu = new VynMenu(title, this);
    QMenuBar::addMenu(menu);
    return menu;
}

void VynMenuBar::clear()
{
    // The toolkit's bar only removes its entries; actions that the bar created and that no other
    // widget shows go with them, as a menu's clear does. Menus stay alive: their entry is an action
    // owned by the menu itself.
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        removeAction(action);
        if (action->parent() == this && action->associatedWidgets().isEmpty())
            delete action;
    }
}

void VynMenuBar::onTriggered(QAction* action)
{
    emit triggered(action);
}
