#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class VynMenuBar;
class VynWebView;
class VynWindowManager;

// A top-level window whose central widget is a web view and whose menu bar page script fills.
// Every window is created hidden and destroys itself when a close is accepted (under the lifetime
// rule, VynLifetime: hidden at once, deleted once nothing is in progress). Operations that
// change the window return it, so that script can chain calls.
class VynWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap desktopSize READ desktopSize)
    Q_PROPERTY(QVariantMap dimensions READ dimensions)
    Q_PROPERTY(QVariantMap geometry READ geometry)
    Q_PROPERTY(bool managedCloseEvent READ managedCloseEvent)
    Q_PROPERTY(QObject* menuBar READ menuBar)
    Q_PROPERTY(QVariantMap position READ position)
    Q_PROPERTY(QString state READ state)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(QObject* webView READ webView)

public:
    VynWindow(const QVariantMap& options, VynWindowManager& windows, QWidget* parent = nullptr,
              Qt::WindowFlags flags = Qt::WindowFlags());
    ~VynWindow() override;

    // Null once script has destroyed them.
    VynWebView* view() const;
    VynMenuBar* bar() const;
    // True once a close has been accepted: the window is on its way out.
    bool hasClosed() const;

    static Qt::WindowType windowTypeNamed(const QString& name);  // Qt::Widget for no known name
    static Qt::WindowState windowStateNamed(const QString& name);
    static QString nameOfType(Qt::WindowType type);
    static QString nameOfState(Qt::WindowStates states);

public slots:
    QObject* center();
    QObject* close();
    QVariantMap desktopSize() const;
    QVariantMap dimensions() const;
    QVariant eval(const QString& script);
    QObject* fullscreen();
    QVariantMap geometry() const;
    QObject* hide();
    QObject* load(const QString& url);
    bool managedCloseEvent() const;
    QObject* maximize();
    QObject* menuBar() const;
    QObject* minimize();
    QVariantMap position() const;
    QObject* resetState();
    QObject* setDimensions(int w, int h);
    QObject* setDimensions(const QVariantMap& size);
    QObject* setGeometry(int x, int y, int w, int h);
    QObject* setGeometry(const QVariantMap& geometry);
    QObject* setIcon(const QString& iconPath);
    QObject* setManagedCloseEvent(bool managedCloseEvent);
    QObject* setPosition(int x, int y);
    QObject* setPosition(const QVariantMap& position);
    QObject* setState(const QString& state = QString());
    QObject* setTitle(const QString& title = QString());
    QObject* setType(const QString& type = QString());
    QObject* show();
    QString state() const;
    QString title() const;
    QString type() const;
    QObject* webView() const;

signals:
    void closing();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void sizeViewToWindow();
    void sendResizeIfViewportChanged(const QSize& before);
    QObject* applyState(Qt::WindowState state);
    void acceptClose(QCloseEvent* event);
    // Emits closing(); true when a handler asked for a close meanwhile and the window still lives.
    bool emitClosing();
    // The page's own requests: `window.close()` closes through the close handling, and a window
    // made without a title shows the page's title until script sets one.
    void followPage(VynWebView* view);

    bool m_managedCloseEvent;
    const bool m_escToClose;
    // Script may destroy either through Vyn.destroy while the window lives on.
    QPointer<VynMenuBar> m_menuBar;
    QPointer<VynWebView> m_webView;
    bool m_emittingClosing;
    bool m_closeRequestedWhileClosing;
    bool m_closed = false;
    bool m_titleFollowsPage;
};
