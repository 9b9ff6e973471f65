#include "vyndevelopertools.h"

#include "vynlifetime.h"
#include "vynpage.h"
#include "vynwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWindow>

namespace {

bool isOneOf(const QKeyEvent& event, std::initializer_list<QKeySequence> keys)
{
    const QKeySequence pressed(int(event.modifiers() & ~Qt::KeypadModifier) | event.key());
    return std::find(keys.begin(), keys.end(), pressed) != keys.end();
}

}  // namespace

VynDeveloperTools::VynDeveloperTools(VynWindow& window, bool main)
    : QObject(&window)
    , m_window(window)
{
    if (VynPage* page = window.page()) {
        m_inspector = page->createInspector(&window);
        m_inspector->resize(inspectorWidth, inspectorHeight);
    }
    if (main)
        showOnErrorWhileHidden();
    // Before the shortcut map and the focused widget see the keys.
    qApp->installEventFilter(this);
}

VynDeveloperTools::~VynDeveloperTools() = default;

QWidget* VynDeveloperTools::inspector() const
{
    return m_inspector.data();
}

void VynDeveloperTools::toggleInspector()
{
    // Without a page (script destroyed the web view) there is nothing to inspect.
    VynPage* page = m_window.page();
    if (!m_inspector || !page)
        return;
    if (m_inspector->isVisible()) {
        const bool hadFocus = m_inspector->isActiveWindow();
        m_inspector->hide();
        // The inspected window takes the keys again.
        if (hadFocus && m_window.windowHandle())
            m_window.windowHandle()->requestActivate();
        return;
    }
    const QUrl inspected = page->url();
    m_inspector->setWindowTitle(QStringLiteral("Inspector: %1").arg(inspected.toDisplayString()));
    m_inspector->show();
    m_inspector->activateWindow();
}

void VynDeveloperTools::showOnErrorWhileHidden()
{
    VynPage* page = m_window.page();
    if (!page)
        return;
    page->onScriptError(this, [this](const QString& message, const QString& source, int line) {
        if (m_window.isVisible() || m_window.hasClosed()
            || VynLifetime::instance().isPendingDeletion(&m_window))
            return;
        qDebug("Vyn: developer mode: showing the main window, whose page threw before it showed "
               "it: %s (%s:%d)",
               message.toLocal8Bit().constData(), source.toLocal8Bit().constData(), line);
        m_window.show();
        if (m_inspector && !m_inspector->isVisible())
            toggleInspector();
    });
}

void VynDeveloperTools::reload()
{
    if (VynPage* page = m_window.page())
        page->reload();
}

bool VynDeveloperTools::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const Key key = keyFor(watched, *static_cast<QKeyEvent*>(event));
    if (key == Key::None)
        return false;
    // Taking the override keeps menu shortcuts with the same keys from firing; the key press that
    // follows is ours.
    event->accept();
    if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (key == Key::Inspector)
            toggleInspector();
        else
            reload();
    }
    return true;
}

VynDeveloperTools::Key VynDeveloperTools::keyFor(const QObject* widget,
                                                 const QKeyEvent& event) const
{
    const auto* target = qobject_cast<const QWidget*>(widget);
    const QWidget* window = target ? target->window() : nullptr;
    if (!window || (window != &m_window && window != m_inspector))
        return Key::None;
    if (isOneOf(event, {QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)}))
        return Key::Inspector;
    if (window == &m_window
        && isOneOf(event, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}))
        return Key::Reload;
    return Key::None;
}
