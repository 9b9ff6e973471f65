/*
 * Stands for one frame of a page and serves the script of the document it currently shows.
 * startDocument() clears what the last document left, records the new one and, if it is trusted,
 * opens a scope whose root object goes out as a numbered handle. Script then names native objects
 * by handle, and answer() turns each request into a method call, a property access or a signal
 * connection. New class descriptions, prepared scripts and queued signals wait in members until
 * withNews() adds them to the next reply. endDocument() drops all of this, so handles and queues
 * last only as long as their document.
 */
#include "vynwebengineframe.h"

#include "vynapi.h"
#include "vyndocumentscope.h"
#include "vyndocumentscripts.h"
#include "vyntrustedorigins.h"
#include "vynurlrules.h"
#include "vynwebengineengine.h"
#include "vynwebengineinterface.h"
#include "vynwebenginepage.h"
#include "vynwebenginescripts.h"
#include "vynwebscripts.h"
#include "vynwebenginesignalrelay.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QWebEnginePage>
#include <QWidget>

namespace {

const QString destroyedError =
    QStringLiteral("Vyn: the native object of this handle has been destroyed");

// An error reply has its message under "e"; "y" is added only when script should see a TypeError.
QJsonObject failure(const QString& message, bool typeError = false)
{
    QJsonObject reply{{QStringLiteral("e"), message}};
    if (typeError)
        reply.insert(QStringLiteral("y"), QStringLiteral("TypeError"));
    return reply;
}

}  // namespace

VynWebEngineFrame::VynWebEngineFrame(VynWebEnginePage& page, const VynWebEngineEngine& engine,
                                     const QList<int>& path, QObject* parent)
    : QObject(parent)
    , m_page(page)
    , m_engine(engine)
    , m_path(path)
{
}

VynWebEngineFrame::~VynWebEngineFrame()
{
    endDocument();
}

VynPage& VynWebEngineFrame::page() const
{
    return m_page;
}

bool VynWebEngineFrame::isMainFrame() const
{
    return m_path.isEmpty();
}

QUrl VynWebEngineFrame::url() const
{
    // The page knows its main document's current address; a child frame has only the one given at
    // its introduction.
    return isMainFrame() ? m_page.url() : m_url;
}

QUrl VynWebEngineFrame::baseUrl() const
{
    // m_baseUrl is the last base that a request brought under "b". Until one arrives, the
    // document's own address serves.
    return m_baseUrl.isEmpty() ? url() : m_baseUrl;
}

QString VynWebEngineFrame::name() const
{
    return m_name;
}

bool VynWebEngineFrame::isTrusted() const
{
    // A scope exists only for a trusted document, so an untrusted or ended one gives false here.
    return m_scope && !m_scope->hasEnded();
}

// The engine runs script in a page's main frame only, and gives its value once the page's script
// is free: a child frame's script goes through the child's own eval from the main frame, and a
// page that is inside a call to the runtime, which blocks it, cannot evaluate at all.
QVariant VynWebEngineFrame::evaluate(const QString& script)
{
    // The caller gets an invalid QVariant, with the reason in the debug log only.
    if (m_page.insideCall()) {
        qDebug("Vyn: cannot evaluate script in %s while it is inside a call to the runtime; "
               "evaluate from a timer once the call has returned",
               VynUrlRules::forLog(url()).toLocal8Bit().constData());
        return QVariant();
    }
    QString source = script;
    if (!isMainFrame()) {
        QJsonArray path;
        for (const int index : m_path)
            path.append(index);
        // JSON does the quoting: path [0,2] and script "a()" become .apply(null, [[0,2],"a()"]),
        // so the function receives the path as its first argument and the script as its second,
        // whatever quotes or line breaks the script contains.
        source = QStringLiteral("(%1).apply(null, %2)")
                     .arg(VynWebScripts::evaluationInFrame(),
                          QString::fromUtf8(QJsonDocument(QJsonArray{path, script})
                                                .toJson(QJsonDocument::Compact)));
    }
    return m_page.runScript(source);
}

// A document inside its own call runs the script as the call's reply reaches it (channel.js).
void VynWebEngineFrame::prepareScript(const QString& script)
{
    if (insideCall())
        m_prepared.append(script);
    else
        evaluate(script);
}

QSize VynWebEngineFrame::contentsSize() const
{
    // This is the size of the whole page's contents, even when asked of a child frame.
    return m_page.webEnginePage().contentsSize().toSize();
}

// What the view shows is all the engine paints for the runtime: the main frame's document, when
// it fits the view.
QImage VynWebEngineFrame::render()
{
    const QSize viewport = m_page.view()->size();
    // Contents count as at least 1x1, so a view of size 0x0 is refused rather than grabbed. In an
    // 800x600 view, contents of 800x600 are rendered and contents of 800x601 give a null image.
    const QSize contents = contentsSize().expandedTo(QSize(1, 1));
    if (!isMainFrame() || contents.width() > viewport.width()
        || contents.height() > viewport.height()) {
        qDebug("Vyn: this build renders what the window shows only (%dx%d); %s is %dx%d%s",
               viewport.width(), viewport.height(),
               VynUrlRules::forLog(url()).toLocal8Bit().constData(), contents.width(),
               contents.height(), isMainFrame() ? "" : ", in a frame inside the page");
        return QImage();
    }
    return m_page.view()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QJsonObject VynWebEngineFrame::startDocument(const Introduction& introduction)
{
    // This must come first: it clears the token and the queues, which would otherwise mix the old
    // document's state into the new one's first reply.
    endDocument();
    m_token = introduction.token;
    m_origin = introduction.origin;
    m_url = introduction.url;
    // The old document's base must not resolve the new document's relative addresses.
    m_baseUrl = QUrl();
    m_name = introduction.name;
    // Token, origin and address are already recorded for an untrusted document, but it gets no
    // scope and no root handle.
    if (!introduction.trusted) {
        reportWithheld(introduction);
        return failure(QStringLiteral("Vyn: not trusted"));
    }
    m_scope = new VynDocumentScope(*this, m_engine.scriptContext());
    const QStringList texts = VynDocumentScripts::forDocument(isMainFrame(), m_page.polyfills());
    // value() runs before withNews(), and gives the root its handle. That puts the root's class
    // among the new classes, so the same reply carries its description.
    return withNews(
        value(QVariantMap{{QStringLiteral("root"), QVariant::fromValue<QObject*>(m_scope->root())},
                          {QStringLiteral("scripts"), QVariant::fromValue(texts)}}));
}

void VynWebEngineFrame::endDocument()
{
    // The scope ends while the handle tables are still filled. Calling this with no document open
    // is harmless, as the destructor may do. m_nextId is left alone, so a handle number from an
    // earlier document is not given out again.
    if (m_scope)
        m_scope->end();
    m_scope.clear();
    m_token.clear();
    m_objects.clear();
    m_ids.clear();
    m_relays.clear();
    m_described.clear();
    m_newClasses = QJsonObject();
    m_queued = QJsonArray();
    m_prepared = QJsonArray();
}

void VynWebEngineFrame::reportWithheld(const Introduction& introduction) const
{
    // Empty and about:blank frames are common and expected to have nothing, so they are not
    // logged.
    if (introduction.url.isEmpty() || introduction.url == QUrl(QStringLiteral("about:blank")))
        return;
    qDebug("No Vyn in %s: %s", VynUrlRules::forLog(introduction.url).toLocal8Bit().constData(),
           introduction.origin.isEmpty() || introduction.origin == QLatin1String("null")
               ? "its origin is opaque (a data: or sandboxed document)"
               : "its origin, or that of a document that holds its frame, is not trusted");
}

QJsonObject VynWebEngineFrame::handleOf(QObject* object)
{
    // QHash gives 0 for an object it does not know, so 0 stands for "no handle yet".
    qint64 id = m_ids.value(object);
    // A script object cuts every connection of its own as it goes, the one that tells this frame
    // of its end too: an id whose object has gone is stale, and a new object at the same address
    // gets an id of its own.
    if (id && m_objects.value(id) != object) {
        m_objects.remove(id);
        id = 0;
    }
    if (!id) {
        id = m_nextId++;
        m_ids.insert(object, id);
        m_objects.insert(id, object);
        // The object's end removes both directions of the mapping, after which requests with this
        // number get the destroyed-object error.
        connect(object, &QObject::destroyed, this, [this, object, id] {
            m_ids.remove(object);
            m_objects.remove(id);
        });
    }
    const QString className = VynWebEngineInterface::scriptName(*object->metaObject());
    // A class is described once per document. The first handle of a class queues its description
    // under the class name; later handles carry the name alone.
    if (!m_described.contains(className)) {
        m_described.insert(className);
        m_newClasses.insert(className, VynWebEngineInterface::describe(*object->metaObject()));
    }
    return QJsonObject{{QStringLiteral("$h"), double(id)}, {QStringLiteral("$c"), className}};
}

QObject* VynWebEngineFrame::objectOf(qint64 id) const
{
    // Null for a number never given out in this document as well as for an object that has since
    // been destroyed.
    return m_objects.value(id).data();
}

QJsonObject VynWebEngineFrame::value(const QVariant& result)
{
    const QJsonValue wire = VynWebEngineWire::toWire(
        result, [this](QObject* object) { return handleOf(object); });
    // No value at all reaches script as null, as the engine's bridge gives it.
    return QJsonObject{{QStringLiteral("v"), wire.isUndefined() ? QJsonValue() : wire}};
}

QJsonObject VynWebEngineFrame::answer(const QJsonObject& request)
{
    const QString kind = request.value(QStringLiteral("c")).toString();
    const QJsonValue base = request.value(QStringLiteral("b"));
    // The base is taken from whatever kind of request brings one, before dispatch, so that a
    // method called by this request already resolves against it.
    if (base.isString())
        m_baseUrl = QUrl(base.toString());
    QJsonObject reply;
    ++m_callDepth;
    if (kind == QLatin1String("poll")) {
        // A poll names no object. Its reply starts empty and consists of whatever withNews() has
        // to deliver.
        reply = QJsonObject();
    } else if (QObject* object = objectOf(qint64(request.value(QStringLiteral("h")).toDouble()))) {
        if (kind == QLatin1String("call"))
            reply = call(*object, request);
        else if (kind == QLatin1String("get") || kind == QLatin1String("set"))
            reply = property(*object, request, kind == QLatin1String("set"));
        else if (kind == QLatin1String("connect") || kind == QLatin1String("disconnect"))
            reply = connection(*object, request, kind == QLatin1String("connect"));
        else
            reply = failure(QStringLiteral("Vyn: unknown request %1").arg(kind));
    } else {
        // Reached when the handle is unknown or its object has gone; a request without "h" reads
        // as handle 0 and ends here too.
        reply = failure(destroyedError, true);
    }
    --m_callDepth;
    return withNews(reply);
}

QJsonObject VynWebEngineFrame::withNews(QJsonObject reply)
{
    // Each store is emptied as it is handed over, so an item is delivered once. This must run
    // after the reply's values are converted, because the conversion is what adds new classes.
    if (!m_newClasses.isEmpty()) {
        reply.insert(QStringLiteral("k"), m_newClasses);
        m_newClasses = QJsonObject();
    }
    if (!m_prepared.isEmpty()) {
        reply.insert(QStringLiteral("x"), m_prepared);
        m_prepared = QJsonArray();
    }
    if (!m_queued.isEmpty()) {
        reply.insert(QStringLiteral("s"), m_queued);
        m_queued = QJsonArray();
    }
    return reply;
}

QJsonObject VynWebEngineFrame::call(QObject& object, const QJsonObject& request)
{
    const QMetaObject& metaObject = *object.metaObject();
    const QJsonArray args = request.value(QStringLiteral("a")).toArray();
    const QJsonValue name = request.value(QStringLiteral("n"));
    // A request gives either a method name under "n", resolved to an overload by its arguments, or
    // an index under "i". A missing index becomes -1, and both ways pass the callable() test
    // before anything is invoked.
    const int index = name.isString()
        ? VynWebEngineInterface::overload(metaObject, name.toString(), args)
        : request.value(QStringLiteral("i")).toInt(-1);
    if (!VynWebEngineInterface::callable(metaObject, index))
        return failure(QStringLiteral("%1.%2: no such method for %3 arguments")
                           .arg(VynWebEngineInterface::scriptName(metaObject), name.toString())
                           .arg(args.size()),
                       true);
    // The invoked method may delete this frame, for instance by closing its window. The guard is
    // tested before value(), which needs the frame's handle tables.
    const QPointer<VynWebEngineFrame> self(this);
    const VynWebEngineInterface::Result result = VynWebEngineInterface::invoke(
        object, metaObject.method(index), args, [this](qint64 id) { return objectOf(id); });
    if (!self)
        return QJsonObject();
    if (!result.error.isEmpty())
        return failure(result.error, result.typeError);
    // A method without a result gives script undefined.
    if (metaObject.method(index).returnMetaType().id() == QMetaType::Void)
        return QJsonObject();
    return value(result.value);
}

QJsonObject VynWebEngineFrame::property(QObject& object, const QJsonObject& request, bool write)
{
    const QMetaObject& metaObject = *object.metaObject();
    const int index = request.value(QStringLiteral("i")).toInt(-1);
    // The index comes from script, so it is held to the object's own property range; a missing one
    // is -1 and fails.
    if (index < 0 || index >= metaObject.propertyCount())
        return failure(QStringLiteral("Vyn: no such property"), true);
    const QMetaProperty property = metaObject.property(index);
    if (!write)
        return value(property.read(&object));
    // The value is converted to the property's declared type first, and handles in it are turned
    // back into objects. If the array is empty, at(0) gives an undefined value.
    const QVariant written = VynWebEngineWire::argument(
        request.value(QStringLiteral("a")).toArray().at(0), property.metaType(),
        [this](qint64 id) { return objectOf(id); });
    property.write(&object, written);
    return QJsonObject();
}

QJsonObject VynWebEngineFrame::connection(QObject& object, const QJsonObject& request, bool connect)
{
    const int index = request.value(QStringLiteral("i")).toInt(-1);
    const QMetaObject& metaObject = *object.metaObject();
    // Methods and signals share one index range in the meta-object, so the kind is checked as well
    // as the bounds.
    if (index < 0 || index >= metaObject.methodCount()
        || metaObject.method(index).methodType() != QMetaMethod::Signal)
        return failure(QStringLiteral("Vyn: no such signal"), true);
    const QPair<const QObject*, int> key(&object, index);
    // One relay serves each pair of object and signal, however often script connects. There is no
    // count: after two connects, a single disconnect removes it. A relay that has been destroyed
    // leaves a null pointer here, and the next connect makes a new one.
    QPointer<QObject>& relay = m_relays[key];
    if (connect && !relay)
        relay = new VynWebEngineSignalRelay(object, index, *this, m_ids.value(&object));
    if (!connect) {
        // Deleting null is harmless, so a disconnect without a connect only removes the empty
        // entry that the lookup above inserted.
        delete relay.data();
        m_relays.remove(key);
    }
    return QJsonObject();
}

void VynWebEngineFrame::queueSignal(qint64 handle, int index, const QVariantList& args)
{
    // Arguments are converted when the signal fires, not when it is delivered, so objects get
    // their handles while they still exist.
    const QJsonValue values =
        VynWebEngineWire::toWire(args, [this](QObject* object) { return handleOf(object); });
    m_queued.append(QJsonObject{{QStringLiteral("h"), double(handle)},
                                {QStringLiteral("i"), index},
                                {QStringLiteral("a"), values}});
    // Inside a call, the pending reply takes the queue along; otherwise the page has to be woken
    // to fetch it.
    if (!insideCall())
        m_page.wake();
}
