#include "vyntrustedorigins.h"

#include "vynvariantkind.h"

#include <QUrl>

namespace {

bool isLocalScheme(const QString& scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

// The port an origin has when its URL names none; 0 for schemes without one.
int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return 80;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return 443;
    if (scheme == QLatin1String("ftp"))
        return 21;
    return 0;
}

// Host names compare in lower case and in their ASCII form; IPv6 addresses without brackets.
QString normalisedHost(const QString& host)
{
    QString bare = host.toLower();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    const QByteArray ascii = QUrl::toAce(bare);
    return ascii.isEmpty() ? bare : QString::fromLatin1(ascii);
}

bool hasMoreThanAnOrigin(const QUrl& url)
{
    const QString path = url.path();
    return !url.userInfo().isEmpty() || !(path.isEmpty() || path == QLatin1String("/"))
        || url.hasQuery() || url.hasFragment();
}

}  // namespace

bool VynTrustedOrigins::Origin::operator==(const Origin& other) const
{
    return scheme == other.scheme && host == other.host && port == other.port;
}

VynTrustedOrigins VynTrustedOrigins::fromSettings(const QVariantMap& settings)
{
    VynTrustedOrigins trusted;
    trusted.add(Origin{QStringLiteral("qrc"), QString(), 0});
    const QUrl entryPoint(settings.value(QStringLiteral("applicationEntryPoint")).toString());
    if (const std::optional<Origin> origin = originOfUrl(entryPoint))
        trusted.add(*origin);
    trusted.addEntries(settings.value(QStringLiteral("trustedOrigins")));
    return trusted;
}

bool VynTrustedOrigins::trusts(const QString& scheme, const QString& host, int port) const
{
    const std::optional<Origin> origin = normalised(scheme, host, port);
    return origin && m_origins.contains(*origin);
}

bool VynTrustedOrigins::trustsOriginOf(const QUrl& url) const
{
    const std::optional<Origin> origin = originOfUrl(url);
    return origin && m_origins.contains(*origin);
}

QStringList VynTrustedOrigins::origins() const
{
    QStringList texts;
    for (const Origin& origin : m_origins)
        texts << text(origin);
    return texts;
}

QStringList VynTrustedOrigins::ignoredEntries() const
{
    return m_ignored;
}

QStringList VynTrustedOrigins::cleartextOrigins() const
{
    QStringList texts;
    for (const Origin& origin : m_origins) {
        if (origin.scheme == QLatin1String("http") || origin.scheme == QLatin1String("ftp"))
            texts << text(origin);
    }
    return texts;
}

QString VynTrustedOrigins::refusal(const QString& scheme, const QString& host, int port)
{
    const std::optional<Origin> origin = normalised(scheme, host, port);
    if (!origin)
        return QStringLiteral("its origin is opaque (a data: or sandboxed document), never "
                              "trusted");
    return QStringLiteral("its origin %1 is not trusted (trustedOrigins adds origins)")
        .arg(text(*origin));
}

std::optional<VynTrustedOrigins::Origin> VynTrustedOrigins::normalised(const QString& scheme,
                                                                      const QString& host,
                                                                      int port)
{
    const QString lowerScheme = scheme.toLower();
    if (lowerScheme.isEmpty())
        return std::nullopt;
    if (isLocalScheme(lowerScheme)) {
        // Local files and bundles: a file URL that names a machine other than this one is not.
        const QString lowerHost = host.toLower();
        if (lowerScheme == QLatin1String("file") && lowerHost == QLatin1String("localhost"))
            return Origin{lowerScheme, QString(), 0};
        return Origin{lowerScheme, lowerHost, 0};
    }
    return Origin{lowerScheme, normalisedHost(host), port > 0 ? port : defaultPort(lowerScheme)};
}

std::optional<VynTrustedOrigins::Origin> VynTrustedOrigins::originOfUrl(const QUrl& url)
{
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (!isLocalScheme(scheme) && url.host().isEmpty())
        return std::nullopt;
    return normalised(scheme, url.host(), url.port());
}

QString VynTrustedOrigins::text(const Origin& origin)
{
    if (isLocalScheme(origin.scheme) && origin.host.isEmpty())
        return origin.scheme + QLatin1Char(':');
    const QString host = origin.host.contains(QLatin1Char(':'))
        ? QLatin1Char('[') + origin.host + QLatin1Char(']')
        : origin.host;
    const QString port = origin.port == defaultPort(origin.scheme)
        ? QString()
        : QLatin1Char(':') + QString::number(origin.port);
    return origin.scheme + QStringLiteral("://") + host + port;
}

void VynTrustedOrigins::addEntries(const QVariant& setting)
{
    if (!setting.isValid())
        return;
    if (VynVariantKind::isText(setting)) {
        for (const QString& entry : setting.toString().split(QLatin1Char(',')))
            addEntry(entry);
    } else if (VynVariantKind::isList(setting)) {
        for (const QVariant& element : VynVariantKind::elements(setting)) {
            if (VynVariantKind::isText(element))
                addEntries(element);
            else
                m_ignored << QStringLiteral("ignored an entry of type %1: entries are strings")
                                 .arg(QString::fromLatin1(element.typeName()));
        }
    } else {
        m_ignored << QStringLiteral("ignored the setting: it is neither a list of strings nor a "
                                    "string of entries separated by commas");
    }
}

void VynTrustedOrigins::addEntry(const QString& entry)
{
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty())
        return;
    const QUrl url(trimmed, QUrl::StrictMode);
    const std::optional<Origin> origin = originOfUrl(url);
    if (!origin) {
        m_ignored << QStringLiteral("ignored \"%1\": not an origin; write scheme://host[:port], "
                                    "file: or qrc:")
                         .arg(trimmed);
    } else if (hasMoreThanAnOrigin(url)) {
        m_ignored << QStringLiteral("ignored \"%1\": an origin is a scheme, a host and a port "
                                    "only; leave out the path, query and fragment")
                         .arg(trimmed);
    } else {
        add(*origin);
    }
}

void VynTrustedOrigins::add(const Origin& origin)
{
    if (!m_origins.contains(origin))
        m_origins.append(origin);
}
