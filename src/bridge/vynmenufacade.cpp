#include "vynmenufacade.h"

#include "vyndocumentscope.h"
#include "vynmenu.h"
#include "vynmenuentries.h"
#include "vynstandardkeys.h"

#include <QAction>
#include <QKeySequence>

VynMenuFacade::VynMenuFacade(QMenu& menu, VynDocumentScope& scope)
    : VynNativeFacade(menu)
    , m_menu(menu)
    , m_scope(scope)
{
}

QString VynMenuFacade::title() const
{
    return m_menu.title();
}

QObject* VynMenuFacade::addAction(const QString& text)
{
    return scriptAction(m_menu.addAction(text));
}

QObject* VynMenuFacade::addAction(const QString& text, int shortcut)
{
    QAction* action = m_menu.addAction(text);
    action->setShortcut(VynStandardKeys::sequenceFor(shortcut));
    return scriptAction(action);
}

QObject* VynMenuFacade::addAction(const QString& text, const QString& keySequence)
{
    QAction* action = m_menu.addAction(text);
    action->setShortcut(QKeySequence(keySequence));
    return scriptAction(action);
}

QObject* VynMenuFacade::addMenu(const QString& text)
{
    auto* menu = new VynMenu(text, &m_menu);
    m_menu.addMenu(menu);
    m_scope.adopt(menu);
    return m_scope.scriptObjectFor(menu);
}

QObject* VynMenuFacade::addSeparator()
{
    return scriptAction(m_menu.addSeparator());
}

void VynMenuFacade::clear()
{
    VynMenuEntries::clear(m_menu);
}

QObject* VynMenuFacade::scriptAction(QAction* action)
{
    m_scope.adopt(action);
    return m_scope.scriptObjectFor(action);
}
