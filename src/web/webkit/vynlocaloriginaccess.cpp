#include "vynlocaloriginaccess.h"

#include "vyntrustedorigins.h"

#include <QUrl>
#include <QWebSecurityOrigin>

namespace {

// The origin of every document of a local scheme: file: and qrc: have no host.
QWebSecurityOrigin localOrigin(const QString& scheme)
{
    return QWebSecurityOrigin(QUrl(scheme + QStringLiteral(":///")));
}

// With an empty host, the engine's entry names every host of the scheme.
const QString everyHost;

}  // namespace

VynLocalOriginAccess::VynLocalOriginAccess(const VynTrustedOrigins& trustedOrigins)
{
    QStringList local;
    for (const QString& scheme : {QStringLiteral("qrc"), QStringLiteral("file")}) {
        if (trustedOrigins.trusts(scheme, QString(), 0))
            local << scheme;
    }
    for (const QString& source : local) {
        QStringList destinations{QStringLiteral("http"), QStringLiteral("https")};
        for (const QString& other : local) {
            if (other != source)
                destinations << other;
        }
        for (const QString& destination : destinations) {
            localOrigin(source).addAccessWhitelistEntry(destination, everyHost,
                                                        QWebSecurityOrigin::AllowSubdomains);
            m_entries.append({source, destination});
        }
    }
}

VynLocalOriginAccess::~VynLocalOriginAccess()
{
    for (const Entry& entry : m_entries)
        localOrigin(entry.source)
            .removeAccessWhitelistEntry(entry.destination, everyHost,
                                        QWebSecurityOrigin::AllowSubdomains);
}
