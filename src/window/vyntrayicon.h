#pragma once

#include "vynnativetrayicon.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <functional>

class QMenu;

// An icon in the desktop's tray with a menu that page script fills, as `Vyn.ui.createTrayIcon`
// gives it. It is shown from the start. Script reaches it through its facade.
class VynTrayIcon : public QObject, public VynNativeTrayIcon
{
    Q_OBJECT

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

    QObject& object() override;
    QMenu* menu() const override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& toolTip) override;
    QString toolTip() const override;
    void remove() override;
    QMetaObject::Connection onActivated(const QObject* context,
                                        const ActivationHandler& handler) override;

private:
    QSystemTrayIcon m_icon;
    // Script may destroy the menu (under the lifetime rule) before the icon.
    QPointer<QMenu> m_menu;
    std::function<void()> m_messageClicked;
};
