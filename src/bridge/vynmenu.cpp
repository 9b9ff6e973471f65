#include "vynmenu.h"

VynMenu::VynMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

VynMenu::~VynMenu() = default;
