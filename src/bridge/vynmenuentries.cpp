#include "vynmenuentries.h"

#include "vynlifetime.h"
#include "vynmenu.h"

#include <QAction>
#include <QWidget>

#include <algorithm>

void VynMenuEntries::clear(QWidget& owner)
{
    const QList<QAction*> entries = owner.actions();
    for (QAction* action : entries) {
        owner.removeAction(action);
        if (action->parent() == &owner && !shownElsewhere(*action, owner))
            VynLifetime::instance().deleteLater(action);
    }
}

bool VynMenuEntries::shownElsewhere(const QAction& action, const QWidget& owner)
{
    const QList<QWidget*> widgets = action.associatedWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [&owner](const QWidget* widget) { return !isPartOf(widget, owner); });
}

bool VynMenuEntries::isPartOf(const QWidget* widget, const QWidget& owner)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        if (o == &owner)
            return true;
        if (qobject_cast<const VynMenu*>(o))
            return false;
    }
    return false;
}
