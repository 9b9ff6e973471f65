/*
 * Carries out a script's calls on one native window and reports closing and file drops back as
 * signals. State is read from the window or its widget at each call and nothing is cached here, so
 * a change the user makes shows in the next read. Moves and sizes go through VynWindowPlacement.
 * Loading, evaluating and printing need the window's page, which can be gone, so each method looks
 * it up anew and tests it.
 */
#include "vynwindowfacade.h"

#include "vynapiio.h"

#include "vyndocumentscope.h"
#include "vynframeaccess.h"
#include "vyngeometry.h"
#include "vyniconfile.h"
#include "vynlifetime.h"
#include "vynnativewindow.h"
#include "vynpage.h"
#include "vynprinting.h"
#include "vynurlrules.h"
#include "vynwindownames.h"
#include "vynwindowplacement.h"

#include <QIcon>
#include <QMenuBar>
#include <QWidget>

VynWindowFacade::VynWindowFacade(VynNativeWindow& window, VynDocumentScope& scope)
    : VynNativeFacade(window.widget())
    , m_window(window)
    , m_scope(scope)
{
    window.onClosing(this, [this] { emit closing(); });
    window.onFilesDropped(this, [this](const QStringList& paths, const QPoint& position) {
        emit filesDropped(paths, position.x(), position.y());
    });
}

QWidget& VynWindowFacade::widget() const
{
    return m_window.widget();
}

QObject* VynWindowFacade::center()
{
    VynWindowPlacement::centre(widget());
    return this;
}

QObject* VynWindowFacade::close()
{
    m_window.requestClose();
    return this;
}

QVariantMap VynWindowFacade::desktopSize() const
{
    return VynGeometry::screenSizeRecord(VynWindowPlacement::screen().size());
}

QVariantMap VynWindowFacade::dimensions() const
{
    // QWidget::geometry leaves out the window frame, so dimensions, position and geometry describe
    // parts of one rectangle and agree with one another.
    return VynGeometry::sizeRecord(widget().geometry().size());
}

QVariant VynWindowFacade::eval(const QString& script)
{
    VynPage* page = m_window.page();
    // A missing page is passed on as a null frame, so the outcome is decided in VynFrameAccess and
    // not here.
    return VynFrameAccess::evaluate(page ? &page->mainFrame() : nullptr, script, "VynWindow.eval");
}

QObject* VynWindowFacade::fullscreen()
{
    return applyState(Qt::WindowFullScreen);
}

QVariantMap VynWindowFacade::geometry() const
{
    return VynGeometry::geometryRecord(widget().geometry());
}

QObject* VynWindowFacade::hide()
{
    widget().hide();
    return this;
}

QObject* VynWindowFacade::load(const QString& url)
{
    if (VynPage* page = m_window.page())
        page->load(VynUrlRules::resolved(url, m_scope.baseUrl()));
    return this;
}

bool VynWindowFacade::managedCloseEvent() const
{
    return m_window.managedCloseEvent();
}

QObject* VynWindowFacade::maximize()
{
    return applyState(Qt::WindowMaximized);
}

QObject* VynWindowFacade::menuBar() const
{
    QMenuBar* bar = m_window.existingMenuBar();
    // The bar is tested before the scope is asked, so that script is given no object for a bar
    // that is being destroyed.
    return VynLifetime::instance().isGoing(bar) ? nullptr : m_scope.scriptObjectFor(bar);
}

QObject* VynWindowFacade::minimize()
{
    return applyState(Qt::WindowMinimized);
}

QVariantMap VynWindowFacade::position() const
{
    return VynGeometry::positionRecord(widget().geometry().topLeft());
}

QVariantMap VynWindowFacade::print(const QVariantMap& options)
{
    VynPage* page = m_window.page();
    // Script gets a failure record here and not null, so it can read the result in the same way as
    // after a real attempt.
    if (!page)
        return noPage();
    return VynPrinting::print(*page, options, &widget());
}

QVariantMap VynWindowFacade::printToPdf(const QVariantMap& options)
{
    VynPage* page = m_window.page();
    if (!page)
        return noPage();
    QString problem;
    // The options are read before the page is rendered, so a bad layout ends the call with neither
    // rendering nor a save dialog.
    const std::optional<QPageLayout> layout = VynPrinting::pageLayout(options, &problem);
    if (!layout)
        return VynPrinting::failure("invalidOptions",
                                    QStringLiteral("Cannot print to PDF: %1").arg(problem));
    // A missing "background" is an invalid QVariant, which toBool turns into false, so the flag is
    // off unless the script sets it.
    const QByteArray pdf =
        VynPrinting::pdf(*page, *layout, options.value(QStringLiteral("background")).toBool());
    // Stopping here keeps an empty result from being written over an existing file.
    if (pdf.isEmpty())
        return VynPrinting::failure("printFailed",
                                    QStringLiteral("Cannot print to PDF: the page printed nothing"));
    // Written as Vyn.io writes files: the path rule, the save dialog, the same failures.
    QVariantMap written = options;
    // These two replace whatever the script passed under the same names, since the bytes must be
    // the rendered page and must be written unchanged. The filter below is only a default, so one
    // given by the script stays.
    written.insert(QStringLiteral("data"), pdf);
    written.insert(QStringLiteral("mode"), QStringLiteral("binary"));
    if (!written.contains(QStringLiteral("filter")))
        written.insert(QStringLiteral("filter"), QStringLiteral("PDF documents (*.pdf)"));
    VynApiIO io(m_scope, nullptr);
    return io.writeFile(written);
}

QVariantMap VynWindowFacade::noPage()
{
    return VynPrinting::failure("printFailed",
                                QStringLiteral("Cannot print: the window's web view is gone"));
}

QObject* VynWindowFacade::resetState()
{
    return applyState(Qt::WindowNoState);
}

QObject* VynWindowFacade::setDimensions(int w, int h)
{
    VynWindowPlacement::resizeClient(widget(), QSize(w, h));
    return this;
}

QObject* VynWindowFacade::setDimensions(const QVariantMap& size)
{
    // The record forms of the setters unpack their values and call the integer forms, so a change
    // to the placement belongs in the integer form alone.
    return setDimensions(VynGeometry::widthFrom(size), VynGeometry::heightFrom(size));
}

QObject* VynWindowFacade::setGeometry(int x, int y, int w, int h)
{
    VynWindowPlacement::setClientGeometry(widget(), QPoint(x, y), QSize(w, h));
    return this;
}

QObject* VynWindowFacade::setGeometry(const QVariantMap& geometry)
{
    const QPoint topLeft = VynGeometry::positionFrom(geometry);
    return setGeometry(topLeft.x(), topLeft.y(), VynGeometry::widthFrom(geometry),
                       VynGeometry::heightFrom(geometry));
}

QObject* VynWindowFacade::setIcon(const QString& iconPath)
{
    // An empty path removes the window's own icon; if no icon can be had from the path, the old
    // one stays.
    if (iconPath.isEmpty())
        widget().setWindowIcon(QIcon());
    else if (const auto icon = VynIconFile::iconFor("setIcon", iconPath, m_scope.baseUrl()))
        widget().setWindowIcon(*icon);
    return this;
}

QObject* VynWindowFacade::setManagedCloseEvent(bool managedCloseEvent)
{
    m_window.setManagedCloseEvent(managedCloseEvent);
    return this;
}

QObject* VynWindowFacade::setPosition(int x, int y)
{
    VynWindowPlacement::moveClientTo(widget(), QPoint(x, y));
    return this;
}

QObject* VynWindowFacade::setPosition(const QVariantMap& position)
{
    const QPoint topLeft = VynGeometry::positionFrom(position);
    return setPosition(topLeft.x(), topLeft.y());
}

QObject* VynWindowFacade::setState(const QString& state)
{
    return applyState(VynWindowNames::stateNamed(state));
}

QObject* VynWindowFacade::setTitle(const QString& title)
{
    m_window.setFixedTitle(title);
    return this;
}

QObject* VynWindowFacade::setType(const QString& type)
{
    VynWindowPlacement::setTypeNamed(widget(), type);
    return this;
}

QObject* VynWindowFacade::show()
{
    // The object is returned even when nothing is shown, so a script's chain of calls goes on.
    if (!VynLifetime::instance().isPendingDeletion(&widget()))
        widget().show();
    return this;
}

QString VynWindowFacade::state() const
{
    return VynWindowNames::nameOfState(widget().windowState());
}

QString VynWindowFacade::title() const
{
    return widget().windowTitle();
}

QString VynWindowFacade::type() const
{
    return VynWindowNames::nameOfType(widget().windowType());
}

bool VynWindowFacade::visible() const
{
    return widget().isVisible();
}

QObject* VynWindowFacade::webView() const
{
    VynPage* page = m_window.page();
    // The null test must come first, because the second test already reaches through the page to
    // its view.
    return !page || VynLifetime::instance().isGoing(page->view()) ? nullptr
                                                                 : m_scope.scriptObjectFor(page);
}

QObject* VynWindowFacade::applyState(Qt::WindowState state)
{
    // setWindowState replaces the whole state and adds nothing to it: maximizing a fullscreen
    // window ends fullscreen, and Qt::WindowNoState clears both.
    widget().setWindowState(state);
    return this;
}
