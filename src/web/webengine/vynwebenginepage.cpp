/*
 * Drives one web page through its view, turns the engine's asynchronous script and print results
 * into plain return values, and keeps the page's frames. introduce() starts a document in the
 * frame at a path after dropping the frames beneath it, and keepFrames() ends documents that the
 * main one no longer lists. Both print() and wake() consult insideCall() first, because a call
 * blocks the renderer they need. Child frames live in one map keyed by path; the main frame stands
 * apart and lasts as long as the page.
 */
#include "vynwebenginepage.h"

#include "vynpolyfills.h"
#include "vynurlrules.h"
#include "vynwebenginechannel.h"
#include "vynwebengineengine.h"
#include "vynwebengineframe.h"
#include "vynwebengineview.h"
#include "vynwebenginewebpage.h"

#include <QEventLoop>
#include <QSet>
#include <QWebEngineSettings>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace {

// How long script evaluated in a page, or a page's printing, may take before the runtime gives up.
constexpr int scriptTimeoutMs = 10000;
constexpr int printTimeoutMs = 60000;
// How long deletions wait at most for a page's script task to end.
constexpr int scriptTaskHoldMs = 1000;

// An entry that is not a whole number becomes -1, which introduce() refuses: [0, 2] gives {0, 2},
// but [0, "x"] gives {0, -1}.
QList<int> pathOf(const QJsonArray& array)
{
    QList<int> path;
    for (const QJsonValue index : array)
        path.append(index.toInt(-1));
    return path;
}

}  // namespace

VynWebEnginePage::VynWebEnginePage(VynWebEngineView& view, const VynWebEngineEngine& engine,
                                   bool polyfills)
    : QObject(&view)
    , m_view(view)
    , m_engine(engine)
    , m_polyfills(polyfills)
    , m_mainFrame(new VynWebEngineFrame(*this, engine, {}, this))
{
    // A page whose renderer went has no documents any more.
    connect(&view.webPage(), &QWebEnginePage::renderProcessTerminated, this, [this] {
        // The main frame's object stays for the next document; only its current document ends,
        // after the child frames have gone.
        dropFramesUnder({});
        m_mainFrame->endDocument();
    });
}

VynWebEnginePage::~VynWebEnginePage()
{
    // Done here rather than left to QObject, which deletes its children only after this class's
    // members, the frame map among them, are gone.
    dropFramesUnder({});
    m_mainFrame->endDocument();
}

QWidget* VynWebEnginePage::view()
{
    return &m_view;
}

QWebEnginePage& VynWebEnginePage::webEnginePage() const
{
    return m_view.webPage();
}

void VynWebEnginePage::load(const QUrl& url)
{
    m_view.webPage().setDroppedFiles({});
    m_view.load(url);
}

void VynWebEnginePage::reload()
{
    m_view.page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

QUrl VynWebEnginePage::url() const
{
    return m_view.page()->url();
}

QString VynWebEnginePage::loadFailure() const
{
    return m_view.webPage().mainFrameFailure();
}

VynFrame& VynWebEnginePage::mainFrame() const
{
    return *m_mainFrame;
}

VynFrame* VynWebEnginePage::childFrame(const QString& name) const
{
    for (VynWebEngineFrame* child : m_childFrames) {
        // Only direct children of the main frame count; a frame of that name deeper down is not
        // found.
        if (child->path().size() == 1 && child->name() == name)
            return child;
    }
    return nullptr;
}

void VynWebEnginePage::copySelection()
{
    m_view.page()->triggerAction(QWebEnginePage::Copy);
}

QWidget* VynWebEnginePage::createInspector(QWidget* parent)
{
    auto* inspector = new QWebEngineView(parent);
    // The flag makes the inspector a window of its own although it has a parent, which still owns
    // it.
    inspector->setWindowFlags(Qt::Window);
    inspector->setWindowTitle(QStringLiteral("Web Inspector"));
    m_view.page()->setDevToolsPage(inspector->page());
    return inspector;
}

// The engine sizes a page from its view's widget whether or not it is shown.
void VynWebEnginePage::fitToView()
{
    m_view.resize(m_view.size());
}

// The engine lays a page out for printing in the page's renderer and hands the result over later:
// the page must not be inside a call, which blocks its renderer, and the run waits for the result
// for a while at most.
bool VynWebEnginePage::print(QPrinter& printer, bool backgrounds)
{
    if (insideCall()) {
        qDebug("Vyn: cannot print %s while it is inside a call to the runtime; print from a "
               "timer once the call has returned",
               VynUrlRules::forLog(url()).toLocal8Bit().constData());
        return false;
    }
    QWebEngineSettings* settings = m_view.page()->settings();
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, backgrounds);
    struct Outcome
    {
        bool done = false;
        bool ok = false;
    } outcome;
    // Declared after `outcome` and used as the connection's context, so the connection ends with
    // the loop before the variables its handler refers to are gone.
    QEventLoop loop;
    connect(&m_view, &QWebEngineView::printFinished, &loop, [&outcome, &loop](bool ok) {
        outcome.done = true;
        outcome.ok = ok;
        loop.quit();
    });
    m_view.print(&printer);
    // The signal may already have come during print(). A quit() before exec() has no effect, so
    // entering the loop then would wait out the whole timeout.
    if (!outcome.done) {
        QTimer::singleShot(printTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Reset only after the wait, since the engine may still be laying the page out until then.
    // This returns to the inherited value, not to one set on the page before.
    settings->resetAttribute(QWebEngineSettings::PrintElementBackgrounds);
    if (!outcome.done)
        qDebug("Vyn: printing %s took longer than %d seconds; it was given up",
               VynUrlRules::forLog(url()).toLocal8Bit().constData(), printTimeoutMs / 1000);
    // A finished layout is not enough: the printer itself may have failed or been aborted. After a
    // timeout `ok` is still false, so the result is false too.
    return outcome.ok && printer.printerState() != QPrinter::Error
        && printer.printerState() != QPrinter::Aborted;
}

// As with the connections below, the handler stays connected until `context` is destroyed or the
// returned connection is disconnected.
QMetaObject::Connection VynWebEnginePage::onTitleChanged(const QObject* context,
                                                         const TitleHandler& handler)
{
    return connect(m_view.page(), &QWebEnginePage::titleChanged, context, handler);
}

QMetaObject::Connection VynWebEnginePage::onCloseRequested(const QObject* context,
                                                           const std::function<void()>& handler)
{
    return connect(m_view.page(), &QWebEnginePage::windowCloseRequested, context, handler);
}

QMetaObject::Connection VynWebEnginePage::onPrintRequested(const QObject* context,
                                                           const std::function<void()>& handler)
{
    return connect(m_view.page(), &QWebEnginePage::printRequested, context, handler);
}

QMetaObject::Connection VynWebEnginePage::onFilesDropped(const QObject* context,
                                                         const DropHandler& handler)
{
    return connect(&m_view, &VynWebEngineView::filesDropped, context, handler);
}

QMetaObject::Connection VynWebEnginePage::onLoadFinished(const QObject* context,
                                                         const std::function<void(bool ok)>& handler)
{
    return connect(&m_view.webPage(), &VynWebEngineWebPage::loadEnded, context, handler);
}

QMetaObject::Connection VynWebEnginePage::onScriptError(const QObject* context,
                                                        const ScriptErrorHandler& handler)
{
    return connect(&m_view.webPage(), &VynWebEngineWebPage::uncaughtError, context, handler);
}

// One frame inside a call makes the whole page count as busy.
bool VynWebEnginePage::insideCall() const
{
    if (m_mainFrame->insideCall())
        return true;
    for (const VynWebEngineFrame* child : m_childFrames) {
        if (child->insideCall())
            return true;
    }
    return false;
}

// Waits in a nested event loop, so timers and other events are handled before this returns, and
// callers must expect state to change meanwhile.
QVariant VynWebEnginePage::runScript(const QString& source)
{
    struct Outcome
    {
        bool done = false;
        QVariant value;
        QEventLoop loop;
    };
    // Shared with the callback, which may come after the timeout: its copy keeps the value and the
    // loop alive, so a late result is stored harmlessly instead of reaching into a stack frame
    // that is gone.
    const auto outcome = std::make_shared<Outcome>();
    m_view.page()->runJavaScript(source, QWebEngineScript::MainWorld,
                                 [outcome](const QVariant& value) {
                                     outcome->done = true;
                                     outcome->value = value;
                                     outcome->loop.quit();
                                 });
    if (!outcome->done) {
        QTimer::singleShot(scriptTimeoutMs, &outcome->loop, &QEventLoop::quit);
        outcome->loop.exec();
    }
    if (!outcome->done)
        qDebug("Vyn: %s gave no value for the script within %d seconds",
               VynUrlRules::forLog(url()).toLocal8Bit().constData(), scriptTimeoutMs / 1000);
    // After a timeout this is still the invalid QVariant it began as.
    return outcome->value;
}

void VynWebEnginePage::wake()
{
    // Gathers requests: three calls before the event loop runs give one timer and one script run.
    if (m_wakeScheduled)
        return;
    m_wakeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before anything else, or the wake() below would return at once and the retry
        // would be lost.
        m_wakeScheduled = false;
        if (insideCall()) {
            wake();
            return;
        }
        // The test makes this do nothing in a document that has no `__vynWake`.
        m_view.page()->runJavaScript(
            QStringLiteral("window.__vynWake && void window.__vynWake()"),
            QWebEngineScript::MainWorld);
    });
}

// The engine runs the probe once the page's current task has ended. A page that runs no more
// tasks (it is closing, or its script never returns) holds deletions back for a while at most.
void VynWebEnginePage::scriptTaskStarted()
{
    // A hold already in place serves further tasks as well.
    if (m_scriptTask)
        return;
    m_scriptTask = std::make_unique<VynLifetime::Delivery>();
    QTimer::singleShot(scriptTaskHoldMs, this, [this] { m_scriptTask.reset(); });
    // The engine keeps the callback and may run it after this page is gone, hence the guarded
    // pointer. The timer above needs none, as `this` is its context.
    const QPointer<VynWebEnginePage> self(this);
    m_view.page()->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                                 [self](const QVariant&) {
                                     if (self)
                                         self->m_scriptTask.reset();
                                 });
}

// The separator keeps paths apart: {1, 2} gives "1/2" and {12} gives "12".
QString VynWebEnginePage::pathKey(const QList<int>& path)
{
    QStringList parts;
    for (const int index : path)
        parts.append(QString::number(index));
    return parts.join(QLatin1Char('/'));
}

VynWebEngineFrame& VynWebEnginePage::frame(const QList<int>& path)
{
    if (path.isEmpty())
        return *m_mainFrame;
    // A reference to the map's own slot: a path seen for the first time gets a null entry, which
    // the next lines fill.
    VynWebEngineFrame*& child = m_childFrames[pathKey(path)];
    if (!child)
        child = new VynWebEngineFrame(*this, m_engine, path, this);
    return *child;
}

// The frames inside the frame of `path` go with its document; the empty path takes every child.
void VynWebEnginePage::dropFramesUnder(const QList<int>& path)
{
    for (auto child = m_childFrames.begin(); child != m_childFrames.end();) {
        const QList<int>& at = child.value()->path();
        // Strictly longer, so the frame of `path` itself stays: for {0}, the frames {0, 1} and {0,
        // 1, 3} go while {0} and {1} remain. `at` belongs to the frame and must not be used after
        // the delete.
        if (at.size() > path.size() && at.mid(0, path.size()) == path) {
            delete child.value();
            child = m_childFrames.erase(child);
        } else {
            ++child;
        }
    }
}

QJsonObject VynWebEnginePage::introduce(const QJsonObject& request, const QUrl& origin)
{
    const bool main = request.value(QStringLiteral("main")).toBool();
    const QList<int> path = main ? QList<int>() : pathOf(request.value(QStringLiteral("path")).toArray());
    // An empty path from a child is refused because frame() would take it for the main frame.
    if (!main && (path.isEmpty() || path.contains(-1)))
        return QJsonObject{{QStringLiteral("e"), QStringLiteral("Vyn: a frame out of reach")}};
    // A new document in a frame ends those of every frame inside it.
    dropFramesUnder(path);
    VynWebEngineFrame& target = frame(path);
    VynWebEngineFrame::Introduction introduction;
    introduction.token = request.value(QStringLiteral("t")).toString();
    // The origin is the caller's, not a claim in the request, whereas the address and name are
    // what the document says of itself. Trust is judged by that origin together with the listed
    // ancestors.
    introduction.origin = VynWebEngineChannel::originText(origin);
    introduction.url = QUrl(request.value(QStringLiteral("url")).toString());
    introduction.name = main ? QString() : request.value(QStringLiteral("name")).toString();
    introduction.trusted = m_engine.channel().trusts(
        origin, request.value(QStringLiteral("ancestors")).toArray());
    const QJsonObject reply = target.startDocument(introduction);
    // Comes after startDocument(), so the channel is given a frame whose new document is already
    // set up.
    if (introduction.trusted)
        m_engine.channel().enter(introduction.token, target);
    return reply;
}

void VynWebEnginePage::keepFrames(const QJsonArray& live)
{
    QSet<QString> tokens;
    for (const QJsonValue token : live)
        tokens.insert(token.toString());
    const QString mainOrigin = m_mainFrame->origin();
    // A copy of the list, so that a change to the map while a document ends does not upset the
    // loop.
    const QList<VynWebEngineFrame*> children = m_childFrames.values();
    for (VynWebEngineFrame* child : children) {
        // Script in the main document cannot look into frames of another origin, so a missing
        // token says nothing about those and they are left alone. The frame object stays in the
        // map, ready for its next document.
        if (child->origin() == mainOrigin && !tokens.contains(child->token()))
            child->endDocument();
    }
}
