#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class VynWindow;

// A window's keys in developer mode. F12 and Ctrl+Shift+I show the inspector of the window's page,
// or hide it when it shows (from the inspector's window too); F5 and Ctrl+R reload the page. The
// keys win over shortcuts of the page's menus. The inspector is a top-level window of its own,
// child of the window so that it goes with it; it is also what the context menu's Inspect opens.
// The main window, whose page is to show it, is shown with its inspector when its page throws
// while it is still hidden: a page that fails before it shows its window leaves it visible, with
// the error in the inspector's console.
class VynDeveloperTools : public QObject
{
    Q_OBJECT

public:
    static const int inspectorWidth = 1000;
    static const int inspectorHeight = 700;

    // Becomes a child of `window`; `main` tells whether it is the application's main window.
    VynDeveloperTools(VynWindow& window, bool main);
    ~VynDeveloperTools() override;

    QWidget* inspector() const;
    void toggleInspector();
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Key { None, Inspector, Reload };
    // What a key press in `widget` asks for: inspector keys in the window and in the inspector,
    // reload keys in the window.
    Key keyFor(const QObject* widget, const QKeyEvent& event) const;
    void showOnErrorWhileHidden();

    VynWindow& m_window;
    QPointer<QWidget> m_inspector;
};
