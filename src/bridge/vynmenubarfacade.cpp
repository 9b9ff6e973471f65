#include "vynmenubarfacade.h"

#include "vyndocumentscope.h"
#include "vynmenu.h"
#include "vynmenuentries.h"

#include <QAction>
#include <QMenuBar>

VynMenuBarFacade::VynMenuBarFacade(QMenuBar& bar, VynDocumentScope& scope)
    : VynNativeFacade(bar)
    , m_bar(bar)
    , m_scope(scope)
{
    connect(&bar, &QMenuBar::triggered, this,
            [this](QAction* action) { emit triggered(m_scope.scriptObjectFor(action)); });
}

QObject* VynMenuBarFacade::addAction(const QString& title)
{
    QAction* action = m_bar.addAction(title);
    m_scope.adopt(action);
    return m_scope.scriptObjectFor(action);
}

QObject* VynMenuBarFacade::addMenu(const QString& title)
{
    auto* menu = new VynMenu(title, &m_bar);
    m_bar.addMenu(menu);
    m_scope.adopt(menu);
    return m_scope.scriptObjectFor(menu);
}

void VynMenuBarFacade::clear()
{
    VynMenuEntries::clear(m_bar);
}

void VynMenuBarFacade::onTriggered(QObject* action)
{
    if (qobject_cast<QAction*>(m_scope.nativeOf(action)))
        emit triggered(action);
}
