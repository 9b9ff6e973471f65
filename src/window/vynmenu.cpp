#include "vynmenu.h"

#include "vynlifetime.h"
#include "vynstandardkeys.h"

#include <QAction>
#include <QKeySequence>

VynMenu::VynMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    VynLifetime::instance().manage(this);
    VynLifetime::instance().manage(menuAction());
}

VynMenu::~VynMenu() = default;

QObject* VynMenu::addAction(const QString& text)
{
    return managed(QMenu::addAction(text));
}

QObject* VynMenu::addAction(const QString& text, int shortcut)
{
    QAction* action = managed(QMenu::addAction(text));
    action->setShortcut(VynStandardKeys::sequenceFor(shortcut));
    return action;
}

QObject* VynMenu::addAction(const QString& text, const QString& keySequence)
{
    QAction* action = managed(QMenu::addAction(text));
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
    return managed(QMenu::addSeparator());
}

void VynMenu::clear()
{
    // As the toolkit's clear, but the actions that go may still be delivering their signal (a
    // handler clearing the menu its entry was chosen from): they are deleted under the lifetime
    // rule.
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        removeAction(action);
        if (action->parent() == this && action->associatedWidgets().isEmpty())
            VynLifetime::instance().deleteLater(action);
    }
}

QAction* VynMenu::managed(QAction* action)
{
    VynLifetime::instance().manage(action);
    return action;
}
