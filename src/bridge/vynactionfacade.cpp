/*
 * Passes each read, write and call straight on to one QAction and keeps no copy of its state, so
 * script also sees changes made elsewhere in the program. The action's own signals are sent on as
 * the facade's, whether script or the user caused them.
 */
#include "vynactionfacade.h"

#include "vyndocumentscope.h"

#include <QAction>
#include <QKeySequence>

VynActionFacade::VynActionFacade(QAction& action)
    : VynNativeFacade(action)
    , m_action(action)
{
    connect(&action, &QAction::triggered, this, &VynActionFacade::triggered);
    connect(&action, &QAction::toggled, this, &VynActionFacade::toggled);
}

QString VynActionFacade::text() const
{
    return m_action.text();
}

void VynActionFacade::setText(const QString& text)
{
    m_action.setText(text);
}

bool VynActionFacade::isEnabled() const
{
    return m_action.isEnabled();
}

bool VynActionFacade::isCheckable() const
{
    return m_action.isCheckable();
}

void VynActionFacade::setCheckable(bool checkable)
{
    m_action.setCheckable(checkable);
}

bool VynActionFacade::isChecked() const
{
    return m_action.isChecked();
}

bool VynActionFacade::isVisible() const
{
    return m_action.isVisible();
}

QString VynActionFacade::toolTip() const
{
    return m_action.toolTip();
}

void VynActionFacade::setToolTip(const QString& toolTip)
{
    m_action.setToolTip(toolTip);
}

QString VynActionFacade::shortcut() const
{
    // The portable form reads the same on every platform, where the native one would differ.
    return m_action.shortcut().toString(QKeySequence::PortableText);
}

// On a checkable action this can also switch the checked state, in which case toggled arrives
// before triggered.
void VynActionFacade::trigger()
{
    m_action.trigger();
}

void VynActionFacade::toggle()
{
    m_action.toggle();
}

void VynActionFacade::setEnabled(bool enabled)
{
    m_action.setEnabled(enabled);
}

void VynActionFacade::setChecked(bool checked)
{
    m_action.setChecked(checked);
}

void VynActionFacade::setVisible(bool visible)
{
    m_action.setVisible(visible);
}
