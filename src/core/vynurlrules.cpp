#include "vynurlrules.h"

QUrl VynUrlRules::resolved(const QString& text, const QUrl& base)
{
    const QUrl url(text);
    if (text.isEmpty() || !url.isRelative() || !base.isValid() || base.isRelative())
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
