#pragma once

#include "vynnativefacade.h"

#include <QString>

class QAction;

// A menu's action (an entry, a separator, a submenu's entry) as one document's script sees it.
// Its properties are the action's own. A submenu's entry stands for its submenu: destroying it
// destroys the submenu.
class VynActionFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynAction")
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString toolTip READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString shortcut READ shortcut)
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    explicit VynActionFacade(QAction& action);

    QString text() const;
    void setText(const QString& text);
    bool isEnabled() const;
    bool isCheckable() const;
    void setCheckable(bool checkable);
    bool isChecked() const;
    bool isVisible() const;
    QString toolTip() const;
    void setToolTip(const QString& toolTip);
    // The key sequence in the toolkit's portable text form, such as "Ctrl+O"; "" for none.
    QString shortcut() const;

public slots:
    void trigger();
    void toggle();
    void setEnabled(bool enabled);
    void setChecked(bool checked);
    void setVisible(bool visible);

signals:
    void triggered(bool checked);
    void toggled(bool checked);

private:
    QAction& m_action;
};
