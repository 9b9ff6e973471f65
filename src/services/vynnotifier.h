#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Desktop notifications through the freedesktop notification service on the session bus. Each
// notification carries the page's own id, which `clicked` reports back when the user clicks it and
// the service says so.
class VynNotifier : public QObject
{
    Q_OBJECT

public:
    struct Notification
    {
        QString id;
        QString title;
        QString body;
        QString icon;        // a file path, or a path into the resources (":/..." or "qrc:/...")
        int timeoutMs = -1;  // -1: the service's default
    };

    // How long a call to the service may take before it counts as not shown.
    static constexpr int callTimeoutMs = 1000;

    explicit VynNotifier(QObject* parent);

    // True when the service took the notification.
    bool show(const Notification& notification);

signals:
    void clicked(const QString& id);

private slots:
    void onActionInvoked(uint serverId, const QString& action);
    void onClosed(uint serverId, uint reason);

private:
    bool listen();

    QHash<uint, QString> m_pageIds;  // the service's id -> the page's id, while shown
    bool m_listening = false;
};
