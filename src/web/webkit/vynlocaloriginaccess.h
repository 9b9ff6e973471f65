#pragma once

#include <QString>
#include <QVector>

class VynTrustedOrigins;

// Requests of the application's local pages: XMLHttpRequest (and fetch, which the polyfill bundle
// builds on it) from the trusted local origins (qrc:, and file: where local files are trusted) to
// web hosts (http, https) and to each other, without the cross-origin checks of a browser, so that
// an application reads web services that send no cross-origin headers. These are entries of the
// engine's origin access list, which grants requests and nothing else: no document reaches the
// document, window or objects of a document of another origin. The list is the process's; the
// entries made here go with this object.
class VynLocalOriginAccess
{
public:
    explicit VynLocalOriginAccess(const VynTrustedOrigins& trustedOrigins);
    ~VynLocalOriginAccess();
    VynLocalOriginAccess(const VynLocalOriginAccess&) = delete;
    VynLocalOriginAccess& operator=(const VynLocalOriginAccess&) = delete;

private:
    struct Entry
    {
        QString source;       // a local origin's scheme: "qrc" or "file"
        QString destination;  // the scheme it may request from any host
    };

    QVector<Entry> m_entries;
};
