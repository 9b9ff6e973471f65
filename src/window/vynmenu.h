#pragma once

#include <QMenu>

// A menu or submenu built by page script; its creator (bar or menu) is its parent, so that chosen
// actions reach the bar's `triggered`.
class VynMenu : public QMenu
{
    Q_OBJECT

public:
    VynMenu(const QString& title, QWidget* parent);
    ~VynMenu() override;

public slots:
    QObject* addAction(const QString& text);
    QObject* addAction(const QString& text, int shortcut);
    QObject* addAction(const QString& text, const QString& keySequence);
    QObject* addMenu(const QString& text);
    QObject* addSeparator();
    void clear();

private:
    // Actions that script receives follow the lifetime rule (VynLifetime).
    static QAction* managed(QAction* action);
};
