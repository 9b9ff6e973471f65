#pragma once

#include "vynframe.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUrl>

class VynDocumentScope;
class VynWebEngineEngine;
class VynWebEnginePage;

// One frame of a Qt WebEngine page behind the engine seam, known by its path (its indexes in
// window.frames from the main frame down; the main frame's is empty), and the document it shows
// now. The engine tells the runtime nothing of frames: each document introduces itself through the
// channel as it is created (channel.js), and a frame's document ends when the frame shows the next
// one, when the page's main frame shows a new document, when the main frame's document no longer
// finds it in the page, and with the page. A trusted document has a scope of its own (`Vyn`), and
// the handles of the native objects it has been handed; the signals of those that its script
// connected are queued here until the document takes them.
class VynWebEngineFrame : public QObject, public VynFrame
{
    Q_OBJECT

public:
    VynWebEngineFrame(VynWebEnginePage& page, const VynWebEngineEngine& engine,
                      const QList<int>& path, QObject* parent);
    ~VynWebEngineFrame() override;

    VynPage& page() const override;
    bool isMainFrame() const override;
    QUrl url() const override;
    QUrl baseUrl() const override;
    QString name() const override;
    bool isTrusted() const override;
    QVariant evaluate(const QString& script) override;
    void prepareScript(const QString& script) override;
    QSize contentsSize() const override;
    QImage render() override;

    const QList<int>& path() const { return m_path; }
    const QString& token() const { return m_token; }
    QString origin() const { return m_origin; }

    struct Introduction
    {
        QString token;
        QString origin;  // the origin the engine named for the document's request
        QUrl url;
        QString name;
        bool trusted = false;
    };
    // A new document in this frame: the last one ends. A trusted one gets a scope and the handle
    // of its `Vyn`.
    QJsonObject startDocument(const Introduction& introduction);
    void endDocument();

    // Answers one request of the current document (VynWebEngineChannel): {v: value} or
    // {e: message, y: "TypeError"}, with the signals that have been queued meanwhile and the
    // descriptions of classes that the document meets for the first time.
    QJsonObject answer(const QJsonObject& request);
    // A connected signal was emitted: its handle, index and arguments wait for the document.
    void queueSignal(qint64 handle, int index, const QVariantList& args);
    bool insideCall() const { return m_callDepth > 0; }

private:
    QJsonObject handleOf(QObject* object);
    QObject* objectOf(qint64 id) const;
    QJsonObject call(QObject& object, const QJsonObject& request);
    QJsonObject property(QObject& object, const QJsonObject& request, bool write);
    QJsonObject connection(QObject& object, const QJsonObject& request, bool connect);
    QJsonObject value(const QVariant& value);
    // `reply` with the descriptions of classes the document meets for the first time, the scripts
    // it is to run before its script goes on and the signals queued for it.
    QJsonObject withNews(QJsonObject reply);
    void reportWithheld(const Introduction& introduction) const;

    VynWebEnginePage& m_page;
    const VynWebEngineEngine& m_engine;
    const QList<int> m_path;
    QString m_token;
    QString m_origin;
    QUrl m_url;
    QUrl m_baseUrl;
    QString m_name;
    QPointer<VynDocumentScope> m_scope;
    QHash<qint64, QPointer<QObject>> m_objects;
    QHash<const QObject*, qint64> m_ids;
    QHash<QPair<const QObject*, int>, QPointer<QObject>> m_relays;
    qint64 m_nextId = 1;
    QSet<QString> m_described;
    QJsonObject m_newClasses;
    QJsonArray m_queued;
    QJsonArray m_prepared;  // scripts for the document to run as its call returns
    int m_callDepth = 0;
};
