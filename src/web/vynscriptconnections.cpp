#include "vynscriptconnections.h"

#include "vynlifetime.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebFrame>


namespace {

// What the bridge keeps in a connection object after its QObject part, in this order: the script
// context of the document, its root object, the signal's index, the receiver and the function.
struct ConnectionFields
{
    const void* context;
    const void* rootObject;
    int signalIndex;
    const void* receiver;
    const void* function;
};

// The connection objects are read as memory, never called: their class comes without run-time
// type information, which the sanitizer build's checks of member calls take for a broken object.
const ConnectionFields& fieldsOf(const QObject* connection)
{
    return *reinterpret_cast<const ConnectionFields*>(reinterpret_cast<const char*>(connection)
                                                      + sizeof(QObject));
}

// The first word of an object is its class's table of virtual functions: one per class.
const void* classOf(const QObject* object)
{
    return *reinterpret_cast<const void* const*>(object);
}

// The class of connection objects, once a probe has shown it.
const void* connectionClass = nullptr;

bool isConnection(const QObject* object)
{
    return connectionClass && classOf(object) == connectionClass;
}

// Cleared, with a line on the debug channel, when a probe shows another layout than expected.
bool contextsReadable = true;

}  // namespace

// Outside the anonymous namespace: the resource's initialiser is declared where it is used.
static QString probeScript()
{
    Q_INIT_RESOURCE(vynwebscripts);
    static const QString script = [] {
        QFile file(QStringLiteral(":/vyn-runtime/connection-probe.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

VynScriptConnections::~VynScriptConnections()
{
    cutTracked();
}

void VynScriptConnections::documentStarted(QWebFrame* frame, QObject* root)
{
    frameGone(frame);
    if (!contextsReadable || !root)
        return;
    const int childrenBefore = root->children().size();
    frame->evaluateJavaScript(probeScript());
    const QObjectList children = root->children();
    if (children.size() != childrenBefore + 1)
        return;  // the document has no Vyn, so it has no way to connect to anything native either
    // The one object that the probe made is a connection, whatever its layout.
    QObject* probe = children.last();
    if (!connectionClass)
        learnConnectionClass(probe);
    if (!laidOutAsExpected(probe)) {
        contextsReadable = false;
        qDebug("Vyn: script connections are not laid out as this runtime expects; a page's "
               "connections to native signals are cut only when the application ends");
        return;
    }
    m_documents.insert(frame, fieldsOf(probe).context);
}

void VynScriptConnections::frameGone(const QWebFrame* frame)
{
    const auto document = m_documents.constFind(frame);
    if (document == m_documents.constEnd())
        return;
    const Context context = document.value();
    m_documents.erase(document);
    if (contextsReadable)
        cut(connectionsWith(context, allSenders()));
}

void VynScriptConnections::cutTracked()
{
    const QList<const QWebFrame*> frames = m_documents.keys();
    for (const QWebFrame* frame : frames)
        frameGone(frame);
}

void VynScriptConnections::cutAll()
{
    cut(connectionsWith(nullptr, allSenders()));
}

void VynScriptConnections::learnConnectionClass(const QObject* probe)
{
    connectionClass = classOf(probe);
    // An object's own signals, destroyed among them, would reach script while the object is
    // half gone and script still can call it.
    VynLifetime& lifetime = VynLifetime::instance();
    QObject::connect(&lifetime, &VynLifetime::aboutToDelete, &lifetime,
                     [](QObject* object) { cut(connectionsWith(nullptr, sendersWithin(object))); });
}

bool VynScriptConnections::laidOutAsExpected(const QObject* probe)
{
    // The probe connects a function, with no receiver object, to objectNameChanged(QString).
    const ConnectionFields& fields = fieldsOf(probe);
    const bool probeFields =
        fields.context && fields.rootObject && fields.function && !fields.receiver
        && fields.signalIndex == QObject::staticMetaObject.indexOfSignal("objectNameChanged(QString)");
    return probeFields && isConnection(probe);
}

// Script reaches the objects that the runtime manages and the application object: the senders
// of its connections. No other object is looked into: the engine's own objects, like its
// connection objects, are not to be called.
QList<QObject*> VynScriptConnections::allSenders()
{
    QList<QObject*> senders = VynLifetime::instance().managedObjects();
    senders.append(QCoreApplication::instance());
    return senders;
}

// `object` and the managed objects below it.
QList<QObject*> VynScriptConnections::sendersWithin(const QObject* object)
{
    QList<QObject*> senders;
    const QList<QObject*> managed = VynLifetime::instance().managedObjects();
    for (QObject* sender : managed) {
        for (const QObject* o = sender; o; o = o->parent()) {
            if (o == object) {
                senders.append(sender);
                break;
            }
        }
    }
    return senders;
}

// Connections are children of their senders.
QList<VynScriptConnections::Connection> VynScriptConnections::connectionsWith(
    Context context, const QList<QObject*>& senders)
{
    QList<Connection> found;
    for (QObject* sender : senders) {
        const QObjectList children = sender->children();
        for (QObject* child : children) {
            // A child may be null while a sender that is being destroyed deletes its children.
            if (child && isConnection(child) && (!context || fieldsOf(child).context == context))
                found.append(Connection{sender, child});
        }
    }
    return found;
}

void VynScriptConnections::cut(const QList<Connection>& connections)
{
    // Cut now, deleted later: a connection may be the one whose call is running.
    for (const Connection& connection : connections) {
        QObject::disconnect(connection.sender, nullptr, connection.object, nullptr);
        VynLifetime::instance().deleteLater(connection.object);
    }
}
