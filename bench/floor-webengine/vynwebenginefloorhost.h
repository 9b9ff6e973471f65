#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QWebEngineProfile;
class QWebEngineView;

// The one native object of the WebEngine floor, and the views it shows. Both channels hand it the
// calls of page script as the channel script writes them (channel.js: JSON {m: method, a: args,
// t: document token}) with the origin the engine names for the calling document, and it answers
// each once, at once or later: {v: value} or {e: error}. Documents of another origin than the
// loaded page's are refused.
//
// Its methods: the call shapes (noArgument, version, echo, takeRecord, record, bytes, byteCount,
// records, takeRecords) and those doing the job of the runtime's closest call (md5Hash, readFile,
// pathExists, listDirectory), the harness (log, exit, arguments, readText, createView with a size:
// a shown view whose load the first view hears of as the signal viewLoaded; closeViews) and the
// probes of bench/pages/webengine/ (createView, viewLoaded, evalIn, signalLater, documents, probe).
class VynWebEngineFloorHost : public QObject
{
    Q_OBJECT

public:
    using Reply = std::function<void(const QByteArray& reply)>;

    VynWebEngineFloorHost(QWebEngineProfile* profile, const QStringList& arguments);
    ~VynWebEngineFloorHost() override;

    void load(const QUrl& page);
    void answer(const QString& channel, const QUrl& origin, const QByteArray& message,
                const Reply& reply);

private:
    bool trusted(const QUrl& origin) const;
    bool answerProbe(const QString& method, const QJsonArray& args, const Reply& reply);
    QJsonValue shape(const QString& method, const QJsonArray& args, QString* error);
    QJsonValue fileShape(const QString& method, const QJsonArray& args, QString* error);
    void signalViewLoaded(bool ok);
    void evalIn(const QJsonArray& args, const Reply& reply);
    QWebEngineView* createView(const QUrl& url);

    QWebEngineProfile* m_profile;
    QStringList m_arguments;
    QUrl m_page;
    std::vector<std::unique_ptr<QWebEngineView>> m_views;
    std::vector<bool> m_loaded;
    QMap<QString, QString> m_documents;  // token -> origin of the document that made it
    QJsonObject m_record;
    QJsonObject m_bytes;
    QJsonArray m_records;
};
