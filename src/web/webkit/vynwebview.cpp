/*
 * Builds a window's web view from its option record and decides who gets each of its events. The
 * constructor sets the page, then hooks its frames, and starts a load only at the end, so that the
 * first document already finds its hook in place. Drops go to the page first and then out as a
 * signal; a context menu request is offered to the page, then to the edit menu, then to the
 * engine's menu. Before the view goes, script is switched off and each hooked frame ends its
 * document.
 */
#include "vynwebview.h"

#include "vyndroppedfiles.h"
#include "vyneditmenu.h"
#include "vynlifetime.h"
#include "vynmodulescripts.h"
#include "vynpolyfills.h"
#include "vynstandardpaths.h"
#include "vynwebkitframe.h"
#include "vynwebkitpage.h"
#include "vynwebpage.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

#include <memory>

VynWebView::VynWebView(const QVariantMap& options, const VynWebKitEngine& engine, QWidget* parent)
    : QWebView(parent)
    , m_engine(engine)
    , m_adapter(new VynWebKitPage(*this))
    , m_frameOptions{VynPolyfills::requested(options),
                     options.value(QStringLiteral("allowTopNavigation")).toBool()}
    , m_pageDrops(options.value(QStringLiteral("allowPageDrop"), true).toBool())
    , m_pageMenu(options.value(QStringLiteral("allowContextMenu")).toBool())
{
    // The engine takes a new page's local storage location from the global settings when the page
    // is created; the page's own setting alone would leave storage in memory only.
    QWebSettings::globalSettings()->setLocalStoragePath(VynStandardPaths::localStoragePath());
    setPage(new VynWebPage(options, this));
    // A history of one entry holds the current page alone, which leaves nothing to go back to.
    if (!options.value(QStringLiteral("allowHistory")).toBool())
        page()->history()->setMaximumItemCount(1);
    connect(page(), &QWebPage::frameCreated, this, &VynWebView::hookFrame);
    hookFrame(page()->mainFrame());
    stopScriptsBeforeDeletion();
    if (options.contains(QStringLiteral("url")))
        load(QUrl(options.value(QStringLiteral("url")).toString()));
}

VynWebView::~VynWebView()
{
    // Covers a view that is deleted without the lifetime signal. After that signal this is a
    // second call, so ending a document has to bear being repeated.
    stopScripts();
}

VynWebKitPage& VynWebView::adapter() const
{
    return *m_adapter;
}

VynWebPage& VynWebView::webPage() const
{
    // The cast holds because the constructor sets a VynWebPage; setting a page of another type
    // would make it invalid.
    return *static_cast<VynWebPage*>(page());
}

void VynWebView::colorSchemeChanged(bool dark)
{
    // The search is recursive, so it finds frames nested in other frames as well as the main
    // frame.
    const QList<QWebFrame*> frames = page()->findChildren<QWebFrame*>();
    for (QWebFrame* frame : frames) {
        if (VynWebKitFrame* hooked = VynWebKitFrame::of(frame))
            hooked->colorSchemeChanged(dark);
    }
}

void VynWebView::hookFrame(QWebFrame* frame)
{
    if (!frame)
        return;
    // The pointer is not kept here: the other methods find the hook again from its frame with
    // VynWebKitFrame::of().
    new VynWebKitFrame(*frame, *m_adapter, m_engine, m_frameOptions);
    connect(frame, &QWebFrame::loadFinished, this,
            [frame] { VynModuleScripts::warnIfPresent(frame); });
}

void VynWebView::stopScripts()
{
    // Destroying the page would run its unload handlers, in a window half gone.
    page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    const QList<QWebFrame*> frames = page()->findChildren<QWebFrame*>();
    for (QWebFrame* frame : frames) {
        if (VynWebKitFrame* hooked = VynWebKitFrame::of(frame))
            hooked->endDocument();
    }
}

void VynWebView::stopScriptsBeforeDeletion()
{
    connect(&VynLifetime::instance(), &VynLifetime::aboutToDelete, this, [this](QObject* going) {
        // The object going may be the view or any ancestor. For a view in a container in a window,
        // a signal for the window matches at the third step; one for an unrelated object runs to
        // the null parent and changes nothing.
        for (const QObject* o = this; o; o = o->parent()) {
            if (o == going) {
                stopScripts();
                return;
            }
        }
    });
}

void VynWebView::resizeEvent(QResizeEvent* event)
{
    // Read before the base class applies the new size, so that a hidden resize which leaves the
    // viewport as it was is not noted.
    const QSize viewport = page()->viewportSize();
    QWebView::resizeEvent(event);
    if (!isVisible() && page()->viewportSize() != viewport)
        m_resizedWhileHidden = true;
}

// A view resized while hidden gets its new size as it is shown, and the engine tells the page
// nothing of it.
void VynWebView::showEvent(QShowEvent* event)
{
    QWebView::showEvent(event);
    if (m_resizedWhileHidden) {
        // Cleared before script runs, so a handler that leads to another show does not get the
        // event twice. However many resizes happened while hidden, the page hears of one.
        m_resizedWhileHidden = false;
        page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("window.dispatchEvent(new Event(\"resize\"))"));
    }
}

void VynWebView::dragEnterEvent(QDragEnterEvent* event)
{
    // With acceptance cleared first, an event that is accepted when it reaches takeUnclaimed() was
    // accepted by the page.
    event->ignore();
    if (m_pageDrops)
        QWebView::dragEnterEvent(event);
    VynDroppedFiles::takeUnclaimed(event);
}

void VynWebView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
    if (m_pageDrops)
        QWebView::dragMoveEvent(event);
    VynDroppedFiles::takeUnclaimed(event);
}

// The engine would load a dropped item that the page does not take into the page, replacing the
// application's document with the file: the page refuses every navigation while it handles a drop.
void VynWebView::dropEvent(QDropEvent* event)
{
    // Files and position are taken first, so the signal below does not depend on what the page's
    // handlers do with the event.
    const QList<QUrl> files = VynDroppedFiles::of(event->mimeData());
    const QPoint position = event->pos();
    event->ignore();
    if (m_pageDrops) {
        webPage().setHandlingDrop(true);
        QWebView::dropEvent(event);
        // The flag must come down again right after the base call: left set, it would make the
        // page refuse every later load.
        webPage().setHandlingDrop(false);
    }
    // A drop without files, such as plain text, keeps the answer the page gave. One with files is
    // accepted and announced even if the page has handled it too.
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    emit filesDropped(files, position);
}

// The page's own `contextmenu` handler comes first: one that calls preventDefault() shows a menu
// of its own (Vyn.ui.popupMenu).
void VynWebView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted up front, so that the request does not pass on to the parent widget when no menu is
    // shown.
    event->accept();
    if (page()->swallowContextMenuEvent(event))
        return;
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    // Selected content can lack text, for example an image alone; it then falls through to the
    // engine's menu.
    const bool onSelection = hit.isContentSelected() && !page()->selectedText().isEmpty();
    if (hit.isContentEditable() || onSelection) {
        showEditMenu(event->globalPos(), hit.isContentEditable());
        return;
    }
    if (!m_pageMenu)
        return;
    // The engine's actions for the link or image under the pointer are set from this position, so
    // this has to come before the menu is built.
    page()->updatePositionDependentActions(event->pos());
    // The engine hands ownership of the menu to the caller.
    const std::unique_ptr<QMenu> menu(page()->createStandardContextMenu());
    if (menu && !menu->isEmpty())
        menu->exec(event->globalPos());
}

void VynWebView::showEditMenu(const QPoint& globalPosition, bool editable)
{
    using Command = VynEditMenu::Command;
    const bool selection = !page()->selectedText().isEmpty();
    // Undo and redo ask the engine, which keeps the edit history; the rest follows from the two
    // flags and the clipboard. Text selected in a plain paragraph offers Copy and Select All,
    // while an editable field with no selection and no edits offers Select All, and Paste if the
    // clipboard has text.
    const auto applies = [this, editable, selection](Command command) {
        switch (command) {
        case Command::Undo:
            return editable && page()->action(QWebPage::Undo)->isEnabled();
        case Command::Redo:
            return editable && page()->action(QWebPage::Redo)->isEnabled();
        case Command::Cut:
        case Command::Delete:
            return editable && selection;
        case Command::Copy:
            return selection;
        case Command::Paste:
            return editable && !QApplication::clipboard()->text().isEmpty();
        case Command::SelectAll:
            return true;
        }
        return false;
    };
    // The view may be deleted while the menu is open; the command then finds a null pointer and
    // does nothing.
    const QPointer<VynWebView> self(this);
    VynEditMenu::exec(globalPosition, this, applies, [self](Command command) {
        if (!self)
            return;
        // Indexed by the command's numeric value, so the order must follow the Command enum.
        // NoWebAction fills the place of Delete, which is handled before the lookup.
        static const QWebPage::WebAction actions[] = {QWebPage::Undo,  QWebPage::Redo,
                                                      QWebPage::Cut,   QWebPage::Copy,
                                                      QWebPage::Paste, QWebPage::NoWebAction,
                                                      QWebPage::SelectAll};
        if (command == Command::Delete) {
            // The engine has no action of its own for it: the key deletes the selection.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(self, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(self, &release);
            return;
        }
        self->page()->triggerAction(actions[static_cast<int>(command)]);
    });
}
