#include "vynapiui.h"

#include "vyncolorscheme.h"
#include "vyndocumentcontext.h"
#include "vynlifetime.h"
#include "vynmessagebox.h"
#include "vyniconfile.h"
#include "vynnativetrayicon.h"
#include "vynnativewindow.h"
#include "vynpage.h"
#include "vynnotifier.h"
#include "vynurlrules.h"
#include "vynwindowmanager.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

VynApiUI::VynApiUI(VynDocumentContext& document, QObject* parent)
    : VynScriptObject(parent)
    , m_document(document)
{
    connect(&VynColorScheme::instance(), &VynColorScheme::changed, this,
            [this] { emit colorSchemeChanged(colorScheme()); });
}

QString VynApiUI::colorScheme() const
{
    return VynColorScheme::instance().name();
}

QObject* VynApiUI::appWindow() const
{
    return m_document.scriptObjectFor(m_document.windows().mainWindow());
}

QObject* VynApiUI::createWindow(const QVariantMap& options)
{
    QVariantMap resolved = options;
    const QString urlKey = QStringLiteral("url");
    if (options.contains(urlKey))
        resolved.insert(urlKey, VynUrlRules::resolved(options.value(urlKey).toString(),
                                                      m_document.baseUrl())
                                    .toString());
    return m_document.scriptObjectFor(m_document.windows().createWindow(resolved));
}

QObject* VynApiUI::createTrayIcon(const QVariantMap& options)
{
    // The tray shows the icon that the page names, read as the page's own; one that cannot be
    // shown fails the call rather than leaving an invisible icon in the tray.
    QVariantMap resolved = options;
    const QString iconKey = QStringLiteral("icon");
    const QString iconPath = options.value(iconKey).toString();
    if (!iconPath.isEmpty()) {
        const auto file = VynIconFile::pathFor("createTrayIcon", iconPath, m_document.baseUrl());
        if (!file)
            return nullptr;
        resolved.insert(iconKey, *file);
    }
    VynNativeTrayIcon* icon = m_document.windows().createTrayIcon(resolved);
    if (icon)
        m_document.adopt(&icon->object());
    return m_document.scriptObjectFor(icon);
}

bool VynApiUI::notify(const QVariantMap& options)
{
    VynNotifier::Notification notification;
    notification.title = options.value(QStringLiteral("title")).toString();
    notification.body = options.value(QStringLiteral("body")).toString();
    notification.icon = VynUrlRules::filePathFor(options.value(QStringLiteral("icon")).toString(),
                                                 m_document.baseUrl())
                            .value_or(QString());
    notification.timeoutMs = options.value(QStringLiteral("timeout"), -1).toInt();
    if (notification.title.isEmpty() && notification.body.isEmpty())
        return false;
    // The click may come after this document has gone; it then reaches nobody.
    const QPointer<VynApiUI> self(this);
    const QString id = options.value(QStringLiteral("id")).toString();
    const auto clicked = [self, id] {
        if (self)
            emit self->notificationClicked(id);
    };
    return VynNotifier::instance().show(notification, clicked)
        || m_document.windows().showTrayMessage(notification.title, notification.body,
                                                notification.timeoutMs, clicked);
}

QVariantMap VynApiUI::messageBox(const QVariantMap& options)
{
    VynNativeWindow* window = m_document.window();
    return VynMessageBox::ask(options, window ? &window->widget() : nullptr);
}

QObject* VynApiUI::createMenu(const QString& title)
{
    auto* menu = new QMenu(title);
    m_document.adopt(menu);
    return m_document.scriptObjectFor(menu);
}

QObject* VynApiUI::popupMenu(QObject* menu)
{
    return popupMenuAt(menu, QCursor::pos());
}

QObject* VynApiUI::popupMenu(QObject* menu, int x, int y)
{
    VynNativeWindow* window = m_document.window();
    VynPage* page = window ? window->page() : nullptr;
    return popupMenuAt(menu, page ? page->view()->mapToGlobal(QPoint(x, y)) : QCursor::pos());
}

QObject* VynApiUI::popupMenuAt(QObject* menu, const QPoint& globalPosition)
{
    const QPointer<QMenu> native = qobject_cast<QMenu*>(m_document.nativeOf(menu));
    if (!native || VynLifetime::instance().isGoing(native)) {
        qDebug("Vyn.ui.popupMenu: not a menu of this document");
        return nullptr;
    }
    // The chosen action's handlers run before exec() returns; they cannot delete it meanwhile.
    QAction* chosen = native->exec(globalPosition);
    return native && chosen ? m_document.scriptObjectFor(chosen) : nullptr;
}
