#include "vyndevelopertools.h"

#include "vynwebview.h"
#include "vynwindow.h"

#include <QAction>
#include <QWindow>
#include <QWebFrame>
#include <QWebInspector>

namespace {

QAction* addKeys(QWidget& widget, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, &widget);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    widget.addAction(action);
    return action;
}

}  // namespace

VynDeveloperTools::VynDeveloperTools(VynWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_inspector(new QWebInspector(&window))
{
    m_inspector->setWindowFlags(Qt::Window);
    m_inspector->resize(inspectorWidth, inspectorHeight);
    if (VynWebView* view = window.view())
        m_inspector->setPage(view->page());

    const QList<QKeySequence> inspectorKeys{QKeySequence(Qt::Key_F12),
                                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)};
    QAction* inspect = addKeys(window, QStringLiteral("Inspector"), inspectorKeys);
    connect(inspect, &QAction::triggered, this, &VynDeveloperTools::toggleInspector);
    // The same keys hide the inspector from its own window.
    m_inspector->addAction(inspect);
    QAction* reloadPage = addKeys(window, QStringLiteral("Reload"),
                                  {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    connect(reloadPage, &QAction::triggered, this, &VynDeveloperTools::reload);
}

VynDeveloperTools::~VynDeveloperTools() = default;

QWebInspector* VynDeveloperTools::inspector() const
{
    return m_inspector.data();
}

void VynDeveloperTools::toggleInspector()
{
    // Without a page (script destroyed the web view) there is nothing to inspect.
    if (!m_inspector || !m_inspector->page())
        return;
    if (m_inspector->isVisible()) {
        const bool hadFocus = m_inspector->isActiveWindow();
        m_inspector->hide();
        // The inspected window takes the keys again.
        if (hadFocus && m_window.windowHandle())
            m_window.windowHandle()->requestActivate();
        return;
    }
    const QUrl inspected = m_inspector->page()->mainFrame()->url();
    m_inspector->setWindowTitle(QStringLiteral("Inspector: %1").arg(inspected.toDisplayString()));
    m_inspector->show();
    m_inspector->raise();
    m_inspector->activateWindow();
}

void VynDeveloperTools::reload()
{
    if (VynWebView* view = m_window.view())
        view->page()->triggerAction(QWebPage::ReloadAndBypassCache);
}
