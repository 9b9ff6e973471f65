#pragma once

#include "vynnativewindow.h"

#include <QMainWindow>
#include <QPointer>
#include <QVariantMap>

class QMenuBar;
class VynEngine;

// A top-level window whose central widget is a web view (its page made by the engine) and whose
// menu bar page script fills. Every window is created hidden, positioned, sized, titled and typed
// from its option record, and goes when a close is accepted (under the lifetime rule, VynLifetime:
// hidden at once, deleted once nothing is in progress). Script reaches it through its facade.
class VynWindow : public QMainWindow, public VynNativeWindow
{
    Q_OBJECT

public:
    VynWindow(const QVariantMap& options, VynEngine& engine, QWidget* parent = nullptr,
              Qt::WindowFlags flags = Qt::WindowFlags());
    ~VynWindow() override;

    // The name its place is remembered under ("stateName"); empty for none.
    const QString& stateName() const { return m_stateName; }
    // Whether it has been shown: only then is its place worth remembering.
    bool wasShown() const { return m_wasShown; }

    QWidget& widget() override;
    VynPage* page() const override;
    QMenuBar* existingMenuBar() const override;
    bool hasClosed() const override;
    bool managedCloseEvent() const override;
    void setManagedCloseEvent(bool managed) override;
    void requestClose() override;
    void setFixedTitle(const QString& title) override;
    QMetaObject::Connection onClosing(const QObject* context,
                                      const std::function<void()>& handler) override;
    QMetaObject::Connection onFilesDropped(const QObject* context,
                                           const DropHandler& handler) override;

signals:
    void closing();
    void filesDropped(const QStringList& paths, const QPoint& position);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void acceptClose(QCloseEvent* event);
    // Emits closing(); true when a handler asked for a close meanwhile and the window still lives.
    bool emitClosing();
    // The page's own requests: `window.close()` closes through the close handling,
    // `window.print()` prints after the print dialog, dropped files are the window's, and a window
    // made without a title shows the page's title until script sets one.
    void followPage();

    bool m_managedCloseEvent;
    const bool m_escToClose;
    // Script may destroy either through Vyn.destroy while the window lives on.
    QPointer<QMenuBar> m_menuBar;
    QPointer<QWidget> m_view;
    VynPage* m_page;
    bool m_emittingClosing = false;
    bool m_closeRequestedWhileClosing = false;
    bool m_closed = false;
    bool m_titleFollowsPage;
    const QString m_stateName;
    bool m_wasShown = false;
};
