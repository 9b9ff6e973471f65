/*
 * Passes a script's calls on to one native tray icon, and turns the icon's activations and the
 * choices in its menu into signals. Objects given to script come from the document's scope, which
 * also supplies the base for icon paths. Both are held by reference, so they must outlive the
 * calls.
 */
#include "vyntrayiconfacade.h"

#include "vyndocumentscope.h"
#include "vyniconfile.h"
#include "vynlifetime.h"
#include "vynnativetrayicon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

VynTrayIconFacade::VynTrayIconFacade(VynNativeTrayIcon& icon, VynDocumentScope& scope)
    : VynNativeFacade(icon.object())
    , m_icon(icon)
    , m_scope(scope)
{
    icon.onActivated(this, [this](const QString& reason) { emit activated(reason); });
    if (QMenu* iconMenu = icon.menu())
        connect(iconMenu, &QMenu::triggered, this,
                [this](QAction* action) { emit triggered(m_scope.scriptObjectFor(action)); });
}

void VynTrayIconFacade::destroyRequested()
{
    m_icon.remove();
}

void VynTrayIconFacade::destroy()
{
    m_icon.remove();
}

QObject* VynTrayIconFacade::menu() const
{
    QMenu* iconMenu = m_icon.menu();
    return VynLifetime::instance().isGoing(iconMenu) ? nullptr : m_scope.scriptObjectFor(iconMenu);
}

QObject* VynTrayIconFacade::setIcon(const QString& iconPath)
{
    // An empty path clears the icon, while a path that yields no icon leaves the present one in
    // place.
    if (iconPath.isEmpty())
        m_icon.setIcon(QIcon());
    else if (const auto icon = VynIconFile::iconFor("setIcon", iconPath, m_scope.baseUrl()))
        m_icon.setIcon(*icon);
    return this;
}

QObject* VynTrayIconFacade::setTooltip(const QString& tooltip)
{
    m_icon.setToolTip(tooltip);
    return this;
}

QString VynTrayIconFacade::tooltip() const
{
    return m_icon.toolTip();
}
