#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// How the runtime reads URLs that pages hand it, and which of them it passes to the system's URL
// handler (a browser, the mail program, the program for a file). That handler is a command: what
// reaches it is always an absolute URL, whose text never begins with "-".
class VynUrlRules
{
public:
    // `text` as a URL, read with the toolkit's tolerant parsing. A relative URL is resolved against
    // `base` (the calling page's URL) when that has a path of folders to resolve in (a file, bundle
    // or web address); otherwise, and for the empty text, the URL stays as it is.
    static QUrl resolved(const QString& text, const QUrl& base);

    // The file that a path a page gives (an icon, say) names, resolved like a URL against `base`
    // (the page's URL): a path into the bundles (":/icon.svg", or "icon.svg" from a qrc: page) in
    // the resources' form, a local file (an absolute path, a file: URL, or "icon.svg" from a file:
    // page) as its path. Nothing for the empty text and for URLs of no file (http:, data:).
    static std::optional<QString> filePathFor(const QString& text, const QUrl& base);

    // What a page's request for a new window (a link with a target, `window.open`), which any
    // document can make, hands to the system's URL handler: web addresses (http, https, with a
    // host) and mail addresses (mailto, with an address) as withoutFileFields leaves them. Nothing
    // for every other URL.
    static std::optional<QUrl> linkForSystemHandler(const QUrl& url);

    // What `Vyn.util.openUrl(text)` hands to the system's URL handler: web and mail addresses as
    // for links, and local files, as file: URLs or absolute paths (given as file: URLs). Nothing,
    // and why in `refusal`, for anything else: text that begins with "-", relative URLs, other
    // schemes, files of another machine.
    static std::optional<QUrl> applicationUrlForSystemHandler(const QString& text,
                                                              QString* refusal);

    // `url` as a line of the log names it: cut after 120 characters, and saying so with "..." (a
    // data: URL may hold a whole page).
    static QString forLog(const QUrl& url);

    // `url` unchanged, unless it is a mail address: then with only the header fields that name no
    // file (to, cc, bcc, subject, body, in-reply-to). Mail programs take others, such as attach or
    // attachment, as files to send along.
    static QUrl withoutFileFields(const QUrl& url);
};
