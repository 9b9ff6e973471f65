#pragma once

#include <QMenu>

// A menu or submenu that page script built. Its creator (a bar or a menu) is its parent widget, so
// that the actions chosen in it reach the creator's `triggered` too.
class VynMenu : public QMenu
{
    Q_OBJECT

public:
    VynMenu(const QString& title, QWidget* parent);
    ~VynMenu() override;
};
