#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <functional>

class VynMenu;

// An icon in the desktop's tray with a menu that page script fills, as `Vyn.ui.createTrayIcon`
// gives it. It is shown from the start; chosen menu actions are reported through `triggered`, as a
// menu bar reports its own, and clicks on the icon through `activated`.
class VynTrayIcon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* menu READ menu)
    Q_PROPERTY(QString tooltip READ tooltip)

public:
    // Options: "icon" (an image path, resources included) and "tooltip".
    explicit VynTrayIcon(const QVariantMap& options, QObject* parent = nullptr);
    ~VynTrayIcon() override;

    bool isVisible() const;
    // A message in the tray's balloon; false where the tray shows none. `clicked` runs when the user
    // clicks this message, and not for a later one.
    bool showMessage(const QString& title, const QString& body, int timeoutMs,
                     const std::function<void()>& clicked);

    // The reason script receives for a way of activating the icon.
    static QString nameOfReason(QSystemTrayIcon::ActivationReason reason);

public slots:
    void destroy();
    QObject* menu() const;
    QObject* setIcon(const QString& iconPath);
    QObject* setTooltip(const QString& tooltip);
    QString tooltip() const;

signals:
    // "trigger" (a click), "context", "doubleClick", "middleClick" or "unknown".
    void activated(const QString& reason);
    void triggered(QObject* action);

private:
    QSystemTrayIcon m_icon;
    // Script may destroy the menu (under the lifetime rule) before the icon.
    QPointer<VynMenu> m_menu;
    std::function<void()> m_messageClicked;
};
