#pragma once

#include <QObject>
#include <QPointer>

class QWebInspector;
class VynWindow;

// A window's keys in developer mode. F12 and Ctrl+Shift+I show the inspector of the window's page,
// or hide it when it shows; F5 and Ctrl+R reload the page. The inspector is a top-level window of
// its own, child of the window so that it goes with it; it is also what the context menu's Inspect
// opens.
class VynDeveloperTools : public QObject
{
    Q_OBJECT

public:
    static const int inspectorWidth = 1000;
    static const int inspectorHeight = 700;

    // Becomes a child of `window`.
    explicit VynDeveloperTools(VynWindow& window);
    ~VynDeveloperTools() override;

    QWebInspector* inspector() const;
    void toggleInspector();
    void reload();

private:
    VynWindow& m_window;
    QPointer<QWebInspector> m_inspector;
};
