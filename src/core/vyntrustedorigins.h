#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <optional>

class QUrl;

// The origins whose documents get `Vyn`: the bundles (qrc:), the origin of the entry point (for a
// file: entry, every local file) and those that the launch setting `trustedOrigins` adds. An origin
// is a scheme, a host and a port; file: and qrc: are the scheme alone. An opaque origin, which the
// engine reports with an empty scheme (data: and sandboxed documents, a blank top-level page), is
// never trusted. The set is made once, at start-up, and never changes.
class VynTrustedOrigins
{
public:
    // Trusts nothing.
    VynTrustedOrigins() = default;

    // qrc:, the origin of `applicationEntryPoint`, and each valid entry of `trustedOrigins`: a list
    // of strings, or one string of entries separated by commas (as the string-table kind gives it).
    // Entries such as "https://app.example.com", "http://localhost:5173", "file:", "qrc:".
    static VynTrustedOrigins fromSettings(const QVariantMap& settings);

    // An origin as the engine reports it; a port of 0 or less is the scheme's default port.
    bool trusts(const QString& scheme, const QString& host, int port) const;
    // Whether the origin of `url` is trusted, for a document that takes its origin from its URL:
    // file:, qrc:, or a scheme with a host. False for URLs that give a document no origin of their
    // own (about:, data:, javascript:).
    bool trustsOriginOf(const QUrl& url) const;

    // The trusted origins as text: "qrc:", "file:", "http://127.0.0.1:8080", in the order added.
    QStringList origins() const;
    // Each entry of `trustedOrigins` that was left out, with the reason: `"ftp:": ...`.
    QStringList ignoredEntries() const;
    // The trusted origins whose documents travel unencrypted (http, ftp), as text, in the order
    // added: anyone on the network path to them can change their pages.
    QStringList cleartextOrigins() const;

    // Why a document of an origin that the set does not trust gets no `Vyn`, for messages.
    static QString refusal(const QString& scheme, const QString& host, int port);

private:
    struct Origin
    {
        QString scheme;  // lower case
        QString host;    // lower case, international names in ASCII form; empty for file: and qrc:
        int port;        // the default port filled in; 0 for file: and qrc:

        bool operator==(const Origin& other) const;
    };

    // Null for an opaque origin.
    static std::optional<Origin> normalised(const QString& scheme, const QString& host, int port);
    // The origin of a URL that has one: file:, qrc:, or a scheme with a host.
    static std::optional<Origin> originOfUrl(const QUrl& url);
    static QString text(const Origin& origin);
    void addEntries(const QVariant& setting);
    void addEntry(const QString& entry);
    void add(const Origin& origin);

    QVector<Origin> m_origins;
    QStringList m_ignored;
};
