/*
 * Sorts URLs by scheme, host and path into the few kinds that may go to the system's handler or
 * name a file. Three file-local tests (web, mail, local file) make the decisions: links use the
 * first two, `openUrl` uses all three through schemeRefusal, and the path lookup uses the last.
 * Whatever passes either way to the handler leaves through withoutFileFields. Nothing here keeps
 * state between calls.
 */
#include "vynurlrules.h"

#include <QDir>
#include <QStringList>

namespace {

bool isWebAddress(const QUrl& url)
{
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool isMailAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("mailto") && !url.path().isEmpty();
}

bool isLocalFile(const QUrl& url)
{
    return url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile())
           && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

// Why `url`, absolute, does not go to the system's handler from Vyn.util.openUrl; empty when it
// does.
QString schemeRefusal(const QUrl& url)
{
    if (isWebAddress(url) || isMailAddress(url) || isLocalFile(url))
        return QString();
    // Reached only when all three tests have failed; from here on the checks choose the wording,
    // not the outcome.
    if (url.isLocalFile())
        return QStringLiteral("a file of another machine");
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return QStringLiteral("a web address without a host");
    if (url.scheme() == QLatin1String("mailto"))
        return QStringLiteral("a mail address without an address");
    return QStringLiteral("only web (http, https), mail (mailto) and file addresses open in the "
                          "system's handler");
}

}  // namespace

QUrl VynUrlRules::resolved(const QString& text, const QUrl& base)
{
    const QUrl url(text);
    // Only a base with a path of folders can take a relative URL (not about:blank, not data:).
    const bool hasFolders = base.path().startsWith(QLatin1Char('/')) || !base.host().isEmpty();
    const bool hierarchical = base.isValid() && !base.isRelative() && hasFolders;
    if (text.isEmpty() || !url.isRelative() || !hierarchical)
        return url;
    return base.resolved(url);
}

std::optional<QString> VynUrlRules::filePathFor(const QString& text, const QUrl& base)
{
    if (text.isEmpty())
        return std::nullopt;
    // Tested before any URL parsing, so "#" and "%" in a path stay literal. It also means that
    // "/icon.svg" is a path of the local file system whatever `base` is.
    if (text.startsWith(QLatin1String(":/")) || QDir::isAbsolutePath(text))
        return text;
    const QUrl url = resolved(text, base);
    if (isLocalFile(url))
        return url.toLocalFile();
    // "qrc:/icon.svg" becomes ":/icon.svg". With a host, the path alone would name a different
    // resource.
    if (url.scheme() == QLatin1String("qrc") && url.host().isEmpty())
        return QLatin1Char(':') + url.path();
    return std::nullopt;
}

std::optional<QUrl> VynUrlRules::linkForSystemHandler(const QUrl& url)
{
    // Unlike applicationUrlForSystemHandler, this leaves local files out, since any document can
    // ask for a window.
    if (!url.isValid() || !(isWebAddress(url) || isMailAddress(url)))
        return std::nullopt;
    return withoutFileFields(url);
}

std::optional<QUrl> VynUrlRules::applicationUrlForSystemHandler(const QString& text,
                                                                QString* refusal)
{
    const QString trimmed = text.trimmed();
    // Checked after trimming, so leading spaces do not hide the "-".
    if (trimmed.startsWith(QLatin1Char('-'))) {
        *refusal = QStringLiteral("it begins with \"-\"");
        return std::nullopt;
    }
    // fromLocalFile keeps a "#" or "?" of a file name in the path; parsed as a URL, it would start
    // a fragment or a query.
    const QUrl url = QDir::isAbsolutePath(trimmed) ? QUrl::fromLocalFile(trimmed) : QUrl(trimmed);
    if (url.isRelative()) {
        *refusal = QStringLiteral("not an absolute URL or path");
        return std::nullopt;
    }
    if (!url.isValid()) {
        *refusal = QStringLiteral("not a valid URL (%1)").arg(url.errorString());
        return std::nullopt;
    }
    *refusal = schemeRefusal(url);
    // An empty refusal means yes, and is also what the caller finds in `refusal` after a success.
    if (!refusal->isEmpty())
        return std::nullopt;
    return withoutFileFields(url);
}

QString VynUrlRules::forLog(const QUrl& url)
{
    const int shownLength = 120;
    const QString text = url.toString();
    return text.size() > shownLength ? text.left(shownLength) + QStringLiteral("...") : text;
}

QUrl VynUrlRules::withoutFileFields(const QUrl& url)
{
    if (url.scheme() != QLatin1String("mailto") || !url.hasQuery())
        return url;
    static const QStringList namingNoFile{ QStringLiteral("to"),      QStringLiteral("cc"),
                                           QStringLiteral("bcc"),     QStringLiteral("subject"),
                                           QStringLiteral("body"),    QStringLiteral("in-reply-to") };
    QStringList kept;
    // Split while still encoded: a "%26" inside a subject must not count as a separator.
    const QStringList fields =
        url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& field : fields) {
        // Compared decoded and in lower case, but kept as written: "Subject=Hi&%61ttach=x" leaves
        // "Subject=Hi".
        const QString name =
            QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toLatin1()).toLower();
        if (namingNoFile.contains(name))
            kept << field;
    }
    QUrl result(url);
    // A null string removes the query together with its "?".
    result.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')));
    return result;
}
