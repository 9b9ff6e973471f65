#pragma once

#include <QMenuBar>

class QAction;

// A window's native menu bar. Actions chosen on the bar or in any menu below it are reported
// through `triggered`, whose argument type script can receive.
class VynMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit VynMenuBar(QWidget* parent);
    ~VynMenuBar() override;

public slots:
    QObject* addAction(const QString& title);
    QObject* addMenu(const QString& title);
    void clear();
    void onTriggered(QAction* action);

signals:
    void triggered(QObject* action);

private:
    bool shownElsewhere(const QAction* action) const;
    bool isOwnPart(const QObject* widget) const;
};
