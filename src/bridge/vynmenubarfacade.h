#pragma once

#include "vynnativefacade.h"

class QMenuBar;
class VynDocumentScope;

// A window's menu bar as one document's script sees it. Actions chosen on the bar or in any menu
// below it are reported through `triggered`, with this document's object of the action.
class VynMenuBarFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynMenuBar")
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    VynMenuBarFacade(QMenuBar& bar, VynDocumentScope& scope);

public slots:
    QObject* addAction(const QString& title);
    QObject* addMenu(const QString& title);
    void clear();
    // Emits `triggered` with `action`, one of this document's actions.
    void onTriggered(QObject* action);

signals:
    void triggered(QObject* action);

private:
    QMenuBar& m_bar;
    VynDocumentScope& m_scope;
};
