#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the URLs that the desktop hands to a scheme handler registered with
// QDesktopServices::setUrlHandler(scheme, receiver, "handle").
class UrlReceiver : public QObject
{
    Q_OBJECT

public slots:
    void handle(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};
