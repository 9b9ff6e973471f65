#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Desktop notifications through the freedesktop notification service on the session bus, for the
// whole process. Each notification runs its own click handler when the user clicks it and the
// service says so, so that a click reaches only the document that showed it.
class VynNotifier : public QObject
{
    Q_OBJECT

public:
    struct Notification
    {
        QString title;
        QString body;
        QString icon;        // a file path, or a path into the resources (":/..." or "qrc:/...")
        int timeoutMs = -1;  // -1: the service's default
    };

    // How long a call to the service may take before it counts as not shown.
    static constexpr int callTimeoutMs = 1000;

    // The process-wide instance, a child of the application object, made on first use.
    static VynNotifier& instance();

    // True when the service took the notification; `clicked` runs when the user clicks it.
    bool show(const Notification& notification, const std::function<void()>& clicked);

private slots:
    void onActionInvoked(uint serverId, const QString& action);
    void onClosed(uint serverId, uint reason);

private:
    explicit VynNotifier(QObject* parent);
    bool listen();

    QHash<uint, std::function<void()>> m_clickHandlers;  // by the service's id, while shown
    bool m_listening = false;
};
