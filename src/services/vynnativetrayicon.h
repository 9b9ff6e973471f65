#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>

class QIcon;
class QMenu;
class QObject;

// A tray icon as script may use it. The window layer's tray icons implement it; script reaches
// them through their facades.
class VynNativeTrayIcon
{
public:
    virtual ~VynNativeTrayIcon() = default;

    virtual QObject& object() = 0;
    // Null once script has destroyed it.
    virtual QMenu* menu() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& toolTip) = 0;
    virtual QString toolTip() const = 0;
    // Takes the icon out of the tray at once; the object goes under the lifetime rule.
    virtual void remove() = 0;

    // The icon was clicked: "trigger", "context", "doubleClick", "middleClick" or "unknown".
    using ActivationHandler = std::function<void(const QString& reason)>;
    virtual QMetaObject::Connection onActivated(const QObject* context,
                                                const ActivationHandler& handler) = 0;
};
