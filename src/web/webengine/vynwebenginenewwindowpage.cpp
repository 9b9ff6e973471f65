/*
 * Takes the place of a new window: the first navigation request has its address passed to the
 * system's URL handler if VynUrlRules allows it, and the load itself is refused on every path. The
 * object deletes itself after that request, or when its timer runs out.
 */
#include "vynwebenginenewwindowpage.h"

#include "vynurlrules.h"

#include <QDesktopServices>
#include <QTimer>

namespace {

// How long the engine may take to ask for the new window's first load.
constexpr int handOverWaitMs = 5000;

}  // namespace

VynWebEngineNewWindowPage::VynWebEngineNewWindowPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    QTimer::singleShot(handOverWaitMs, this, &QObject::deleteLater);
}

VynWebEngineNewWindowPage::~VynWebEngineNewWindowPage() = default;

bool VynWebEngineNewWindowPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                                        bool)
{
    // Deletion waits for the event loop, so another request can still arrive; it must not open a
    // second address.
    if (m_handedOver)
        return false;
    m_handedOver = true;
    deleteLater();
    const QByteArray shown = url.toDisplayString().toLocal8Bit();
    if (type == NavigationTypeFormSubmitted) {
        qDebug("Not opening %s: a form does not open in a new window", shown.constData());
        return false;
    }
    const std::optional<QUrl> target = VynUrlRules::linkForSystemHandler(url);
    if (!target) {
        qDebug("Not opening %s: only web (http, https) and mail (mailto) addresses open from a new "
               "window, in the system's handler",
               shown.constData());
        return false;
    }
    if (!QDesktopServices::openUrl(*target))
        qDebug("Could not open %s: the system has no handler for it", shown.constData());
    return false;
}
