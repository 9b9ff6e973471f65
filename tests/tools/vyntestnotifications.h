#pragma once

#include <QDBusAbstractAdaptor>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A stand-in for the desktop's notification service on a private session bus: it records every
// notification it is given as one line of JSON and, when asked to, clicks each one soon after.
class VynTestNotifications : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Writes the records to `log`; clicks after `clickAfterMs` unless it is negative.
    VynTestNotifications(QObject* parent, const QString& log, int clickAfterMs);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);
    void CloseNotification(uint id);

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QFile m_log;
    int m_clickAfterMs;
    uint m_lastId = 0;
};
