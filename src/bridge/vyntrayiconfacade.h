#pragma once

#include "vynnativefacade.h"

#include <QString>

class VynDocumentScope;
class VynNativeTrayIcon;

// A tray icon as one document's script sees it: its menu, filled like any other, and what the user
// does with it.
class VynTrayIconFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynTrayIcon")
    Q_PROPERTY(QObject* menu READ menu)
    Q_PROPERTY(QString tooltip READ tooltip)
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    VynTrayIconFacade(VynNativeTrayIcon& icon, VynDocumentScope& scope);

    void destroyRequested() override;

public slots:
    // Takes the icon out of the tray.
    void destroy();
    QObject* menu() const;
    QObject* setIcon(const QString& iconPath);
    QObject* setTooltip(const QString& tooltip);
    QString tooltip() const;

signals:
    // "trigger" (a click), "context", "doubleClick", "middleClick" or "unknown".
    void activated(const QString& reason);
    // An action was chosen in the icon's menu or one of its submenus.
    void triggered(QObject* action);

private:
    VynNativeTrayIcon& m_icon;
    VynDocumentScope& m_scope;
};
