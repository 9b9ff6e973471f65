#include "vynwindow.h"

#include "vynengine.h"
#include "vynfilename.h"
#include "vynlifetime.h"
#include "vynpage.h"
#include "vynprinting.h"
#include "vynwindowplacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>

VynWindow::VynWindow(const QVariantMap& options, VynEngine& engine, QWidget* parent,
                     Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_managedCloseEvent(options.value(QStringLiteral("managedCloseEvent")).toBool())
    , m_escToClose(options.value(QStringLiteral("escToClose")).toBool())
    , m_titleFollowsPage(!options.contains(QStringLiteral("title")))
    , m_stateName(options.value(QStringLiteral("stateName")).toString())
{
    VynWindowPlacement::applyOptions(*this, options);
    m_menuBar = new QMenuBar(this);
    setMenuBar(m_menuBar);
    m_page = engine.createPage(options, this);
    m_view = m_page->view();
    setCentralWidget(m_view);
    // A hidden window lays out nothing until it is shown, so its page would start in the engine's
    // default viewport; it starts with the size its view has in the window instead.
    if (layout())
        layout()->activate();
    m_page->fitToView();
    followPage();
}

VynWindow::~VynWindow() = default;

QWidget& VynWindow::widget()
{
    return *this;
}

VynPage* VynWindow::page() const
{
    return m_view ? m_page : nullptr;
}

QMenuBar* VynWindow::existingMenuBar() const
{
    return m_menuBar.data();
}

bool VynWindow::hasClosed() const
{
    return m_closed;
}

bool VynWindow::managedCloseEvent() const
{
    return m_managedCloseEvent;
}

void VynWindow::setManagedCloseEvent(bool managed)
{
    m_managedCloseEvent = managed;
}

void VynWindow::requestClose()
{
    // The toolkit ignores a close request made while a close event is being handled, so a request
    // from a `closing` handler joins the one being handled instead (see closeEvent).
    if (m_emittingClosing)
        m_closeRequestedWhileClosing = true;
    else
        close();
}

void VynWindow::setFixedTitle(const QString& title)
{
    m_titleFollowsPage = false;
    setWindowTitle(title);
}

QMetaObject::Connection VynWindow::onClosing(const QObject* context,
                                             const std::function<void()>& handler)
{
    return connect(this, &VynWindow::closing, context, handler);
}

QMetaObject::Connection VynWindow::onFilesDropped(const QObject* context,
                                                  const DropHandler& handler)
{
    return connect(this, &VynWindow::filesDropped, context, handler);
}

void VynWindow::followPage()
{
    m_page->onCloseRequested(this, [this] { requestClose(); });
    m_page->onPrintRequested(this, [this] {
        const QVariantMap printed = VynPrinting::print(*m_page, QVariantMap(), this);
        const QString error = printed.value(QStringLiteral("error")).toString();
        if (!error.isEmpty() && error != QLatin1String("cancelled"))
            qDebug("Vyn: %s",
                   printed.value(QStringLiteral("message")).toString().toLocal8Bit().constData());
    });
    m_page->onFilesDropped(this, [this](const QList<QUrl>& files, const QPoint& position) {
        QStringList paths;
        for (const QUrl& file : files)
            paths << VynFileName::fromFileUrl(file);
        emit filesDropped(paths, position);
    });
    m_page->onTitleChanged(this, [this](const QString& title) {
        if (m_titleFollowsPage)
            setWindowTitle(title);
    });
}

void VynWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_escToClose) {
        requestClose();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void VynWindow::showEvent(QShowEvent* event)
{
    m_wasShown = true;
    QMainWindow::showEvent(event);
}

void VynWindow::closeEvent(QCloseEvent* event)
{
    // A window on its way out closes quietly.
    if (VynLifetime::instance().isPendingDeletion(this)) {
        event->accept();
        return;
    }
    if (m_managedCloseEvent) {
        event->ignore();
        activateWindow();
        raise();
        // A handler that turned managed closing off and asked to close gets its close now.
        if (emitClosing() && !m_managedCloseEvent)
            acceptClose(event);
        return;
    }
    acceptClose(event);
}

void VynWindow::acceptClose(QCloseEvent* event)
{
    // Gone for script at once; deleted under the lifetime rule.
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
