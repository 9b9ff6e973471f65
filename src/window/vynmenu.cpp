#include "vynmenu.h"

#include "vynstandardkeys.h"

#include <QAction>
#include <QKeySequence>

VynMenu::VynMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

VynMenu::~VynMenu() = default;

QObject* VynMenu::addAction(const QString& text)
{
    return QMenu::addAction(text);
}

QObject* VynMenu::addAction(const QString& text, int shortcut)
{
    QAction* action = QMenu::addAction(text);
    action->setShortcut(VynStandardKeys::sequenceFor(shortcut));
    return action;
}

QObject* VynMenu::addAction(const QString& text, const QString& keySequence)
{
    QAction* action = QMenu::addAction(text);
    action->setShortcut(QKeySequence(keySequence));
    return action;
}

QObject* VynMenu::addMenu(const QString& text)
{
    VynMenu* menu = new VynMenu(text, this);
    QMenu::addMenu(menu);
    return menu;
}

QObject* VynMenu::addSeparator()
{
    return QMenu::addSeparator();
}

void VynMenu::clear()
{
    QMenu::clear();
}
