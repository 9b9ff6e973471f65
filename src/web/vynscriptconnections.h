#pragma once

#include <QHash>
#include <QList>

class QObject;
class QWebFrame;

// The connections that page script makes to native signals (`signal.connect(fn)`), kept to the
// document that made them: once that document is gone (its frame shows another document, the
// frame is removed, its page is destroyed) they are cut at once, so that none of its functions is
// called again, and the objects behind them are deleted under the lifetime rule. The signals of an
// object that the lifetime rule deletes stop reaching script as its deletion begins, and at the
// end of the run all of them do.
//
// The engine's bridge makes each connection a QObject of its own, a child of the sender whose slot
// calls the script function, and removes it only with its sender or through script's disconnect.
// The object keeps the script context of the document that made it, right after its QObject part.
// The senders looked at are the objects that the runtime hands to script (those it manages under
// the lifetime rule) and the application object. Objects of the engine's own classes, connection
// objects included, are only read, never called: they carry no run-time type information, which
// the sanitizer build's checks of member calls take for a broken object.
// The context of a frame's document, and the class of the connection objects, are learnt from a
// probe (connection-probe.js): a connection that the document makes to its own Vyn as soon as
// it has one. The probe also checks that the connection objects are laid out as expected; where
// they are not, this is said once on the debug channel and connections are cut only at the end of
// the run.
//
// One instance per web view, for the frames of its page.
class VynScriptConnections
{
public:
    VynScriptConnections() = default;
    ~VynScriptConnections();
    VynScriptConnections(const VynScriptConnections&) = delete;
    VynScriptConnections& operator=(const VynScriptConnections&) = delete;

    // `frame` shows a new document, which has `root` as Vyn when the frame is trusted: the
    // previous document's connections are cut and the new document's context is learnt.
    void documentStarted(QWebFrame* frame, QObject* root);
    // Cuts the connections of the frame's document; `frame` may be half destroyed.
    void frameGone(const QWebFrame* frame);
    // Cuts the connections of every document of the page.
    void cutTracked();

    // Cuts every connection that any page's script made, at the end of the run.
    static void cutAll();

private:
    using Context = const void*;
    struct Connection
    {
        QObject* sender;
        QObject* object;
    };

    static void learnConnectionClass(const QObject* probe);
    static bool laidOutAsExpected(const QObject* probe);
    static QList<QObject*> allSenders();
    static QList<QObject*> sendersWithin(const QObject* object);
    // The connections of the document with `context` (of every document for null) to the signals
    // of `senders`.
    static QList<Connection> connectionsWith(Context context, const QList<QObject*>& senders);
    static void cut(const QList<Connection>& connections);

    QHash<const QWebFrame*, Context> m_documents;
};
