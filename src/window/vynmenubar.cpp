#include "vynmenubar.h"

#include "vynmenu.h"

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
    QMenuBar::clear();
}

void VynMenuBar::onTriggered(QAction* action)
{
    emit triggered(action);
}
