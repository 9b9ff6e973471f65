#include "vyntrayicon.h"

#include "vynlifetime.h"
#include "vynmenu.h"
#include "vynnametable.h"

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
    m_icon.setIcon(QIcon(options.value(QStringLiteral("icon")).toString()));
    m_icon.setToolTip(options.value(QStringLiteral("tooltip")).toString());
    m_icon.setContextMenu(m_menu);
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

QObject& VynTrayIcon::object()
{
    return *this;
}

QMenu* VynTrayIcon::menu() const
{
    return m_menu.data();
}

void VynTrayIcon::setIcon(const QIcon& icon)
{
    m_icon.setIcon(icon);
}

void VynTrayIcon::setToolTip(const QString& toolTip)
{
    m_icon.setToolTip(toolTip);
}

QString VynTrayIcon::toolTip() const
{
    return m_icon.toolTip();
}

void VynTrayIcon::remove()
{
    // The page that asks may be inside one of the icon's own signals.
    m_icon.hide();
    VynLifetime::instance().deleteLater(this);
}

QMetaObject::Connection VynTrayIcon::onActivated(const QObject* context,
                                                 const ActivationHandler& handler)
{
    return connect(&m_icon, &QSystemTrayIcon::activated, context,
                   [handler](QSystemTrayIcon::ActivationReason reason) {
                       handler(nameOfReason(reason));
                   });
}
