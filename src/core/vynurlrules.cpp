#include "vynurlrules.h"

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

bool VynUrlRules::opensWithSystemHandler(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}
