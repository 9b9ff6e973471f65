#include "vynapiui.h"

#include "vynnotifier.h"
#include "vynwindowmanager.h"

#include <QPointer>

#include <QWidget>

VynApiUI::VynApiUI(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_notifier(new VynNotifier(this))
{
    connect(m_notifier, &VynNotifier::clicked, this, &VynApiUI::notificationClicked);
}

QObject* VynApiUI::appWindow() const
{
    return m_windows.mainWindow();
}

QObject* VynApiUI::createWindow(const QVariantMap& options)
{
    return m_windows.createWindow(options);
}

QObject* VynApiUI::createTrayIcon(const QVariantMap& options)
{
    return m_windows.createTrayIcon(options);
}

bool VynApiUI::notify(const QVariantMap& options)
{
    VynNotifier::Notification notification;
    notification.id = options.value(QStringLiteral("id")).toString();
    notification.title = options.value(QStringLiteral("title")).toString();
    notification.body = options.value(QStringLiteral("body")).toString();
    notification.icon = options.value(QStringLiteral("icon")).toString();
    notification.timeoutMs = options.value(QStringLiteral("timeout"), -1).toInt();
    if (notification.title.isEmpty() && notification.body.isEmpty())
        return false;
    if (m_notifier->show(notification))
        return true;
    // The message may be clicked after script has destroyed this service.
    const QPointer<VynApiUI> self(this);
    const QString id = notification.id;
    return m_windows.showTrayMessage(notification.title, notification.body, notification.timeoutMs,
                                     [self, id] {
                                         if (self)
                                             emit self->notificationClicked(id);
                                     });
}
