#include "vynwebpage.h"

#include "vynstandardpaths.h"

#include <QWebSettings>

VynWebPage::VynWebPage(const QVariantMap& options, QObject* parent)
    : QWebPage(parent)
    , m_allowNavigation(options.value(QStringLiteral("allowNavigation")).toBool())
{
    QWebSettings* engineSettings = settings();
    engineSettings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    engineSettings->setAttribute(QWebSettings::LocalStorageEnabled, true);
    engineSettings->setLocalStoragePath(VynStandardPaths::userDataPath());
    engineSettings->setAttribute(QWebSettings::DeveloperExtrasEnabled,
                                 options.value(QStringLiteral("allowDeveloperTools")).toBool());
}

VynWebPage::~VynWebPage() = default;

bool VynWebPage::navigationAllowed(bool allowNavigation, NavigationType type)
{
    return allowNavigation || type != NavigationTypeBackOrForward;
}

bool VynWebPage::shouldInterruptJavaScript()
{
    return false;
}

bool VynWebPage::acceptNavigationRequest(QWebFrame*, const QNetworkRequest&, NavigationType type)
{
    return navigationAllowed(m_allowNavigation, type);
}

void VynWebPage::javaScriptConsoleMessage(const QString& message, int lineNumber,
                                          const QString& sourceID)
{
    qDebug("Message: %s\nLine: %d\nSource ID: %s", message.toLocal8Bit().constData(), lineNumber,
           sourceID.toLocal8Bit().constData());
}
