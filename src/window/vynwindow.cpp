#include "vynwindow.h"

#include "vyngeometry.h"
#include "vynlifetime.h"
#include "vynmenubar.h"
#include "vynnametable.h"
#include "vynwebview.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWebFrame>
#include <QWebPage>

namespace {

const VynNameTable<Qt::WindowType, 3> windowTypes{{
    {"window", Qt::Window},
    {"dialog", Qt::Dialog},
    {"splashscreen", Qt::SplashScreen},
}};

// In the order in which a window's state names it: full screen wins over maximized, and that over
// minimized.
const VynNameTable<Qt::WindowState, 3> windowStates{{
    {"fullscreen", Qt::WindowFullScreen},
    {"maximized", Qt::WindowMaximized},
    {"minimized", Qt::WindowMinimized},
}};

}  // namespace

VynWindow::VynWindow(const QVariantMap& options, VynWindowManager& windows, QWidget* parent,
                     Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_managedCloseEvent(options.value(QStringLiteral("managedCloseEvent")).toBool())
    , m_escToClose(options.value(QStringLiteral("escToClose")).toBool())
    , m_emittingClosing(false)
    , m_closeRequestedWhileClosing(false)
    , m_titleFollowsPage(!options.contains(QStringLiteral("title")))
{
    VynLifetime::instance().manage(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (VynGeometry::hasPosition(options))
        setPosition(options);
    if (VynGeometry::hasSize(options))
        setDimensions(options);
    setState(options.value(QStringLiteral("state")).toString());
    setWindowTitle(options.value(QStringLiteral("title")).toString());
    setType(options.value(QStringLiteral("type")).toString());

    auto* bar = new VynMenuBar(this);
    connect(bar, &QMenuBar::triggered, bar, &VynMenuBar::onTriggered);
    setMenuBar(bar);
    m_menuBar = bar;

    auto* view = new VynWebView(options, windows, this);
    setCentralWidget(view);
    m_webView = view;
    sizeViewToWindow();
    followPage(view);
}

VynWindow::~VynWindow() = default;

// A hidden window lays out nothing until it is shown, so its page would start in the engine's
// default viewport of 100 x 30. The window's layout runs now, and the page gets the size its view
// has in the window; showing or resizing the window later resizes the viewport, and the page gets
// a resize event when that changes it.
void VynWindow::sizeViewToWindow()
{
    if (layout())
        layout()->activate();
    m_webView->page()->setViewportSize(m_webView->size());
}

VynWebView* VynWindow::view() const
{
    return m_webView.data();
}

VynMenuBar* VynWindow::bar() const
{
    return m_menuBar.data();
}

bool VynWindow::hasClosed() const
{
    return m_closed;
}

void VynWindow::followPage(VynWebView* view)
{
    connect(view->page(), &QWebPage::windowCloseRequested, this, [this] { close(); });
    connect(view, &QWebView::titleChanged, this, [this](const QString& title) {
        if (m_titleFollowsPage)
            setWindowTitle(title);
    });
}

Qt::WindowType VynWindow::windowTypeNamed(const QString& name)
{
    return windowTypes.valueOf(name).value_or(Qt::Widget);
}

Qt::WindowState VynWindow::windowStateNamed(const QString& name)
{
    return windowStates.valueOf(name).value_or(Qt::WindowNoState);
}

QString VynWindow::nameOfType(Qt::WindowType type)
{
    return windowTypes.nameOf(type);
}

QString VynWindow::nameOfState(Qt::WindowStates states)
{
    return windowStates.nameWhere(
        [states](Qt::WindowState state) { return states.testFlag(state); });
}

QObject* VynWindow::center()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(VynGeometry::centeredFramePosition(screen, QWidget::geometry().size()));
    return this;
}

QObject* VynWindow::close()
{
    // The toolkit ignores a close request made while a close event is being handled, so a request
    // from a `closing` handler joins the one being handled instead (see closeEvent).
    if (m_emittingClosing)
        m_closeRequestedWhileClosing = true;
    else
        QWidget::close();
    return this;
}

QVariantMap VynWindow::desktopSize() const
{
    return VynGeometry::screenSizeRecord(QGuiApplication::primaryScreen()->geometry().size());
}

QVariantMap VynWindow::dimensions() const
{
    return VynGeometry::sizeRecord(QWidget::geometry().size());
}

QVariant VynWindow::eval(const QString& script)
{
    return m_webView ? m_webView->eval(script) : QVariant();
}

QObject* VynWindow::fullscreen()
{
    return applyState(Qt::WindowFullScreen);
}

QVariantMap VynWindow::geometry() const
{
    return VynGeometry::geometryRecord(QWidget::geometry());
}

QObject* VynWindow::hide()
{
    QWidget::hide();
    return this;
}

QObject* VynWindow::load(const QString& url)
{
    if (m_webView)
        m_webView->load(url);
    return this;
}

bool VynWindow::managedCloseEvent() const
{
    return m_managedCloseEvent;
}

QObject* VynWindow::maximize()
{
    return applyState(Qt::WindowMaximized);
}

QObject* VynWindow::menuBar() const
{
    return m_menuBar;
}

QObject* VynWindow::minimize()
{
    return applyState(Qt::WindowMinimized);
}

QVariantMap VynWindow::position() const
{
    return VynGeometry::positionRecord(QWidget::geometry().topLeft());
}

QObject* VynWindow::resetState()
{
    return applyState(Qt::WindowNoState);
}

QObject* VynWindow::setDimensions(int w, int h)
{
    resize(w, h);
    return this;
}

QObject* VynWindow::setDimensions(const QVariantMap& size)
{
    return setDimensions(VynGeometry::widthFrom(size), VynGeometry::heightFrom(size));
}

QObject* VynWindow::setGeometry(int x, int y, int w, int h)
{
    QWidget::setGeometry(x, y, w, h);
    return this;
}

QObject* VynWindow::setGeometry(const QVariantMap& geometry)
{
    const QPoint topLeft = VynGeometry::positionFrom(geometry);
    return setGeometry(topLeft.x(), topLeft.y(), VynGeometry::widthFrom(geometry),
                       VynGeometry::heightFrom(geometry));
}

QObject* VynWindow::setIcon(const QString& iconPath)
{
    setWindowIcon(QIcon(iconPath));
    return this;
}

QObject* VynWindow::setManagedCloseEvent(bool managedCloseEvent)
{
    m_managedCloseEvent = managedCloseEvent;
    return this;
}

QObject* VynWindow::setPosition(int x, int y)
{
    move(VynGeometry::framePositionFor(QPoint(x, y), frameGeometry(), QWidget::geometry()));
    return this;
}

QObject* VynWindow::setPosition(const QVariantMap& position)
{
    const QPoint topLeft = VynGeometry::positionFrom(position);
    return setPosition(topLeft.x(), topLeft.y());
}

QObject* VynWindow::setState(const QString& state)
{
    return applyState(windowStateNamed(state));
}

QObject* VynWindow::setTitle(const QString& title)
{
    m_titleFollowsPage = false;
    setWindowTitle(title);
    return this;
}

QObject* VynWindow::setType(const QString& type)
{
    const Qt::WindowType windowType = windowTypeNamed(type);
    if (windowType != Qt::Widget)
        setWindowFlags(windowType);
    return this;
}

QObject* VynWindow::show()
{
    // A window on its way out stays hidden.
    if (VynLifetime::instance().isPendingDeletion(this))
        return this;
    const QSize viewport = m_webView ? m_webView->page()->viewportSize() : QSize();
    QWidget::show();
    sendResizeIfViewportChanged(viewport);
    return this;
}

// The engine sends resize when a shown view changes size, but not when the view gets its new
// size as it is shown (a window resized while hidden); the page hears of that change here.
void VynWindow::sendResizeIfViewportChanged(const QSize& before)
{
    if (m_webView && m_webView->page()->viewportSize() != before)
        m_webView->page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("window.dispatchEvent(new Event(\"resize\"))"));
}

QString VynWindow::state() const
{
    return nameOfState(windowState());
}

QString VynWindow::title() const
{
    return windowTitle();
}

QString VynWindow::type() const
{
    return nameOfType(windowType());
}

QObject* VynWindow::webView() const
{
    return m_webView;
}

void VynWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_escToClose) {
        close();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void VynWindow::closeEvent(QCloseEvent* event)
{
    // A window on its way out closes quietly.
    if (VynLifetime::instance().isPendingDeletion(this)) {
        event->accept();
        return;
    }
    if (managedCloseEvent()) {
        event->ignore();
        activateWindow();
        raise();
        // A handler that turned managed closing off and asked to close gets its close now.
        if (emitClosing() && !managedCloseEvent())
            acceptClose(event);
        return;
    }
    acceptClose(event);
}

void VynWindow::acceptClose(QCloseEvent* event)
{
    // Gone for script at once; deleted under the lifetime rule (the toolkit's deletion on close
    // joins it).
    m_closed = true;
    event->accept();
    VynLifetime::instance().deleteLater(this);
}

bool VynWindow::emitClosing()
{
    // A handler may destroy the window (Vyn.destroy from another window's page).
    const QPointer<VynWindow> alive(this);
    m_emittingClosing = true;
    m_closeRequestedWhileClosing = false;
    emit closing();
    if (!alive)
        return false;
    m_emittingClosing = false;
    return m_closeRequestedWhileClosing;
}

QObject* VynWindow::applyState(Qt::WindowState state)
{
    setWindowState(state);
    return this;
}
