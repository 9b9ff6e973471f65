#include "vyndevelopermode.h"

#include "vyndevelopertools.h"
#include "vynfolderwatcher.h"
#include "vynpage.h"
#include "vynwindow.h"
#include "vynwindowregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QByteArray shown(const QString& text)
{
    return QDir::toNativeSeparators(text).toLocal8Bit();
}

}  // namespace

VynDeveloperMode::VynDeveloperMode(const QVariantMap& settings, const VynWindowRegistry& windows)
    : m_tools(settings.value(QStringLiteral("developerMode")).toBool())
    , m_windows(windows)
{
    if (settings.value(QStringLiteral("watchFiles")).toBool())
        watch(settings);
}

VynDeveloperMode::~VynDeveloperMode() = default;

QVariantMap VynDeveloperMode::windowOptions(const QVariantMap& options) const
{
    if (!m_tools)
        return options;
    QVariantMap withTools = options;
    withTools.insert(QStringLiteral("allowDeveloperTools"), true);
    withTools.insert(QStringLiteral("allowContextMenu"), true);
    return withTools;
}

void VynDeveloperMode::equip(VynWindow& window, bool main) const
{
    if (m_tools)
        new VynDeveloperTools(window, main);
}

QString VynDeveloperMode::entryFolder(const QVariantMap& settings, QString* why)
{
    const QString entry = settings.value(QStringLiteral("applicationEntryPoint")).toString();
    const QUrl url(entry);
    if (entry.isEmpty()) {
        *why = QStringLiteral("there is no entry point");
        return QString();
    }
    if (!url.isLocalFile()) {
        *why = QStringLiteral("the entry point %1 is not a local file").arg(entry);
        return QString();
    }
    const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *why = QStringLiteral("the entry point's folder %1 does not exist").arg(folder);
        return QString();
    }
    return folder;
}

void VynDeveloperMode::watch(const QVariantMap& settings)
{
    QString why;
    const QString folder = entryFolder(settings, &why);
    if (folder.isEmpty()) {
        qDebug("Not watching for changes: %s", why.toLocal8Bit().constData());
        return;
    }
    m_watcher = std::make_unique<VynFolderWatcher>(folder, nullptr);
    qDebug("Watching %s for changes", shown(m_watcher->folder()).constData());
    reportUnwatched();
    QObject::connect(m_watcher.get(), &VynFolderWatcher::changed, m_watcher.get(), [this] {
        reportUnwatched();
        reloadPagesFrom(m_watcher->folder());
    });
}

void VynDeveloperMode::reportUnwatched()
{
    const QStringList unwatched = m_watcher->unwatched();
    if (unwatched.size() == m_reportedUnwatched)
        return;
    m_reportedUnwatched = unwatched.size();
    if (!unwatched.isEmpty())
        qDebug("Not watching %lld files and folders under %s, among them %s: the system's limit on "
               "watched files is reached",
               static_cast<long long>(unwatched.size()), shown(m_watcher->folder()).constData(),
               shown(unwatched.first()).constData());
}

void VynDeveloperMode::reloadPagesFrom(const QString& folder) const
{
    const QString under = folder + QLatin1Char('/');
    const QList<VynWindow*> windows = m_windows.liveWindows();
    for (const VynWindow* window : windows) {
        VynPage* page = window->page();
        const QUrl url = page ? page->url() : QUrl();
        if (url.isLocalFile() && QDir::cleanPath(url.toLocalFile()).startsWith(under))
            page->reload();
    }
}
