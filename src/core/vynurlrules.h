#pragma once

#include <QString>
#include <QUrl>

// How the runtime reads URLs that pages hand it.
class VynUrlRules
{
public:
    // `text` as a URL, read with the toolkit's tolerant parsing. A relative URL is resolved against
    // `base` (the calling page's URL) when that has a path of folders to resolve in (a file, bundle
    // or web address); otherwise, and for the empty text, the URL stays as it is.
    static QUrl resolved(const QString& text, const QUrl& base);

    // Whether a page's request for a new window goes to the system's URL handler: web addresses
    // (http, https) and mail addresses (mailto). Every other URL is refused.
    static bool opensWithSystemHandler(const QUrl& url);
};
