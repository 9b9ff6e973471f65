#include "vynnewwindowpage.h"

#include "vynurlrules.h"

#include <QDesktopServices>
#include <QNetworkRequest>

VynNewWindowPage::VynNewWindowPage(QObject* parent)
    : QWebPage(parent)
{
    // The engine asks for the page's first load before control returns to the event loop; a
    // window opened without an address never asks, and goes all the same.
    deleteLater();
}

VynNewWindowPage::~VynNewWindowPage() = default;

bool VynNewWindowPage::acceptNavigationRequest(QWebFrame*, const QNetworkRequest& request,
                                               NavigationType type)
{
    if (!m_handedOver) {
        m_handedOver = true;
        handOver(request.url(), type);
    }
    return false;
}

void VynNewWindowPage::handOver(const QUrl& url, NavigationType type) const
{
    const QByteArray shown = url.toDisplayString().toLocal8Bit();
    if (type == NavigationTypeFormSubmitted || type == NavigationTypeFormResubmitted) {
        qDebug("Not opening %s: a form does not open in a new window", shown.constData());
        return;
    }
    const std::optional<QUrl> target = VynUrlRules::linkForSystemHandler(url);
    if (!target) {
        qDebug("Not opening %s: only web (http, https) and mail (mailto) addresses open from a new "
               "window, in the system's handler",
               shown.constData());
        return;
    }
    if (!QDesktopServices::openUrl(*target))
        qDebug("Could not open %s: the system has no handler for it", shown.constData());
}
