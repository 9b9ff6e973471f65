#include "vyntrayicon.h"

#include "vynlifetime.h"
#include "vynmenu.h"
#include "vynnametable.h"

#include <QAction>
#include <QIcon>

#include <utility>

namespace {

const VynNameTable<QSystemTrayIcon::ActivationReason, 4> activationReasons{{
    {"trigger", QSystemTrayIcon::Trigger},
    {"context", QSystemTrayIcon::Context},
    {"doubleClick", QSystemTrayIcon::DoubleClick},
    {"middleClick", QSystemTrayIcon::MiddleClick},
}};

}  // namespace

VynTrayIcon::VynTrayIcon(const QVariantMap& options, QObject* parent)
    : QObject(parent)
    , m_menu(new VynMenu(QString(), nullptr))
{
    VynLifetime::instance().manage(this);
    m_icon.setIcon(QIcon(options.value(QStringLiteral("icon")).toString()));
    m_icon.setToolTip(options.value(QStringLiteral("tooltip")).toString());
    m_icon.setContextMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { emit triggered(action); });
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { emit activated(nameOfReason(reason)); });
    connect(&m_icon, &QSystemTrayIcon::messageClicked, this, [this] {
        const std::function<void()> clicked = std::exchange(m_messageClicked, nullptr);
        if (clicked)
            clicked();
    });
    m_icon.show();
}

VynTrayIcon::~VynTrayIcon()
{
    delete m_menu.data();
}

bool VynTrayIcon::isVisible() const
{
    return m_icon.isVisible();
}

bool VynTrayIcon::showMessage(const QString& title, const QString& body, int timeoutMs,
                              const std::function<void()>& clicked)
{
    if (!m_icon.isVisible() || !QSystemTrayIcon::supportsMessages())
        return false;
    m_messageClicked = clicked;
    m_icon.showMessage(title, body, QSystemTrayIcon::Information, timeoutMs < 0 ? 10000 : timeoutMs);
    return true;
}

QString VynTrayIcon::nameOfReason(QSystemTrayIcon::ActivationReason reason)
{
    const QString name = activationReasons.nameOf(reason);
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

void VynTrayIcon::destroy()
{
    // The page that calls this may be inside one of the icon's own signals.
    m_icon.hide();
    VynLifetime::instance().deleteLater(this);
}

QObject* VynTrayIcon::menu() const
{
    return m_menu.data();
}

QObject* VynTrayIcon::setIcon(const QString& iconPath)
{
    m_icon.setIcon(QIcon(iconPath));
    return this;
}

QObject* VynTrayIcon::setTooltip(const QString& tooltip)
{
    m_icon.setToolTip(tooltip);
    return this;
}

QString VynTrayIcon::tooltip() const
{
    return m_icon.toolTip();
}
