#include "vyntestnotifications.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

VynTestNotifications::VynTestNotifications(QObject* parent, const QString& log, int clickAfterMs)
    : QDBusAbstractAdaptor(parent)
    , m_log(log)
    , m_clickAfterMs(clickAfterMs)
{
    m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

uint VynTestNotifications::Notify(const QString& appName, uint, const QString& appIcon,
                                  const QString& summary, const QString& body,
                                  const QStringList& actions, const QVariantMap& hints,
                                  int expireTimeout)
{
    const uint id = ++m_lastId;
    const QJsonObject record{{QStringLiteral("app"), appName},
                             {QStringLiteral("icon"), appIcon},
                             {QStringLiteral("title"), summary},
                             {QStringLiteral("body"), body},
                             {QStringLiteral("actions"), QJsonValue::fromVariant(actions)},
                             {QStringLiteral("image"), hints.contains(QStringLiteral("image-data"))},
                             {QStringLiteral("timeout"), expireTimeout}};
    m_log.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    if (m_clickAfterMs >= 0 && actions.contains(QStringLiteral("default"))) {
        QTimer::singleShot(m_clickAfterMs, this, [this, id] {
            emit ActionInvoked(id, QStringLiteral("default"));
            emit NotificationClosed(id, 2);
        });
    }
    return id;
}

QStringList VynTestNotifications::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

QString VynTestNotifications::GetServerInformation(QString& vendor, QString& version,
                                                   QString& specVersion)
{
    vendor = QStringLiteral("vyn tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("vyn-test-notifications");
}

void VynTestNotifications::CloseNotification(uint id)
{
    emit NotificationClosed(id, 3);
}
