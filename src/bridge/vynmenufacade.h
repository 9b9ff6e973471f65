#pragma once

#include "vynnativefacade.h"

class QAction;
class QMenu;
class VynDocumentScope;

// A menu or submenu as one document's script sees it.
class VynMenuFacade : public VynNativeFacade
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynMenu")
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString objectName READ nativeName WRITE setNativeName)

public:
    VynMenuFacade(QMenu& menu, VynDocumentScope& scope);

    QString title() const;

public slots:
    QObject* addAction(const QString& text);
    // With the platform's key sequence of a standard key number (VynStandardKeys).
    QObject* addAction(const QString& text, int shortcut);
    // With a key sequence in the toolkit's portable text form, such as "Ctrl+Shift+N".
    QObject* addAction(const QString& text, const QString& keySequence);
    // The new submenu itself, not its entry.
    QObject* addMenu(const QString& text);
    QObject* addSeparator();
    void clear();

private:
    QObject* scriptAction(QAction* action);

    QMenu& m_menu;
    VynDocumentScope& m_scope;
};
