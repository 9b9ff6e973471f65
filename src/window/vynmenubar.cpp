#include "vynmenubar.h"

#include "vynlifetime.h"
#include "vynmenu.h"

#include <QAction>

#include <algorithm>

VynMenuBar::VynMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    VynLifetime::instance().manage(this);
}

VynMenuBar::~VynMenuBar() = default;

QObject* VynMenuBar::addAction(const QString& title)
{
    QAction* action = QMenuBar::addAction(title);
    VynLifetime::instance().manage(action);
    return action;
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
    // widget shows go with them, as a menu's clear does, under the lifetime rule. Menus stay
    // alive: their entry is an action owned by the menu itself.
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        removeAction(action);
        if (action->parent() == this && !shownElsewhere(action))
            VynLifetime::instance().deleteLater(action);
    }
}

void VynMenuBar::onTriggered(QAction* action)
{
    emit triggered(action);
}

bool VynMenuBar::shownElsewhere(const QAction* action) const
{
    const QList<QWidget*> widgets = action->associatedWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [this](const QWidget* widget) { return !isOwnPart(widget); });
}

bool VynMenuBar::isOwnPart(const QObject* widget) const
{
    // The bar itself and the toolkit's overflow popup for entries that do not fit, which is a
    // descendant of the bar; menus that script added are widgets of their own.
    for (const QObject* o = widget; o; o = o->parent()) {
        if (o == this)
            return true;
        if (qobject_cast<const VynMenu*>(o))
            return false;
    }
    return false;
}
