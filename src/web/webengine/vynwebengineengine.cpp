#include "vynwebengineengine.h"

#include "vynprivatefiles.h"
#include "vynprivatefolder.h"
#include "vynstandardpaths.h"
#include "vynwebbackend.h"
#include "vynwebenginepage.h"
#include "vynwebenginesandbox.h"
#include "vynwebengineschemehandler.h"
#include "vynwebenginescripts.h"
#include "vynwebscripts.h"
#include "vynwebengineview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

const QString profileName = QStringLiteral("vyn");
const QString colorSchemeScriptName = QStringLiteral("vyn-color-scheme");

QWebEngineScript documentScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// The channel script runs as the document's own inline script, so that the errors it throws are
// the document's (a document script's would reach the page's error handlers as "Script error.");
// where the document refuses inline script, it runs as a document script.
QString channelScript()
{
    const QByteArray program = QJsonDocument(QJsonArray{
        QStringLiteral("(%1)(\"%2\")")
            .arg(VynWebEngineScripts::channel(), QString::fromLatin1(VynWebEngineSchemeHandler::name))})
        .toJson(QJsonDocument::Compact);
    return QStringLiteral(
               "(function (program) {"
               " var root = document.documentElement, script = document.createElement(\"script\");"
               " if (root) { script.textContent = program; root.appendChild(script); script.remove(); }"
               " if (!Object.prototype.hasOwnProperty.call(window, \"__vynRan\")) (0, eval)(program);"
               "}).apply(null, %1)")
        .arg(QString::fromUtf8(program));
}

// The engine gives its files mode 0600 (and VynPrivateFiles those it does not, while the run
// lasts), except the table of visited links, which it writes with the umask's mode on its way out,
// into the file that is there: a file made beforehand for the owner alone keeps that mode.
void reserveVisitedLinks(const QString& profileFolder)
{
    QFile visitedLinks(QDir(profileFolder).absoluteFilePath(QStringLiteral("Visited Links")));
    if (!visitedLinks.exists())
        visitedLinks.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

void VynWebBackend::prepareProcess()
{
    VynWebEngineSandbox::prepare();
    // The engine's views share the toolkit's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VynWebEngineSchemeHandler::registerScheme();
}

std::unique_ptr<VynEngine> VynWebBackend::create(const VynScriptContext& context,
                                                 const VynTrustedOrigins& trustedOrigins)
{
    return std::make_unique<VynWebEngineEngine>(context, trustedOrigins);
}

VynWebEngineEngine::VynWebEngineEngine(const VynScriptContext& context,
                                       const VynTrustedOrigins& trustedOrigins)
    : m_context(context)
    , m_trustedOrigins(trustedOrigins)
    , m_channel(trustedOrigins)
{
    const QString storage = profileStoragePath();
    m_profile = storage.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                  : std::make_unique<QWebEngineProfile>(profileName);
    if (!storage.isEmpty()) {
        const QString profileFolder = QDir(storage).absoluteFilePath(QStringLiteral("webengine"));
        if (VynPrivateFolder::create(profileFolder)) {
            reserveVisitedLinks(profileFolder);
            m_profileFiles = std::make_unique<VynPrivateFiles>(profileFolder, nullptr);
        }
        m_profile->setPersistentStoragePath(profileFolder);
        m_profile->setCachePath(QDir(storage).absoluteFilePath(QStringLiteral("webengine-cache")));
    }
    // Without this the engine refuses file: pages every load from a web host (frames, images,
    // scripts). It gives them no reach into the documents of other origins, which live in processes
    // of their own, nor past a host's cross-origin headers (the origin table's rows).
    m_profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_profile->installUrlSchemeHandler(VynWebEngineSchemeHandler::name,
                                       new VynWebEngineSchemeHandler(m_channel, m_profile.get()));
    m_profile->scripts()->insert(documentScript(QStringLiteral("vyn-channel"), channelScript()));
    m_profile->scripts()->insert(
        documentScript(QStringLiteral("vyn-bundle-fetch"), VynWebEngineScripts::bundleFetch()));
    insertColorSchemeScript();
}

// A profile kept on disk writes its preferences, before it hears of its storage folder, into the
// toolkit's folder of the application's data, QtWebEngine/. That is the data folder itself only
// when the runtime uses the folder the toolkit names; where it stands in a folder of its own (one
// it refused, no home folder) or keeps storage in memory, the profile keeps everything in memory, so
// that the engine writes nothing outside the runtime's folders.
QString VynWebEngineEngine::profileStoragePath()
{
    const QString storage = VynStandardPaths::localStoragePath();
    if (storage.isEmpty())
        return storage;
    const QString toolkitData =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (QDir::cleanPath(VynStandardPaths::userDataPath()) == toolkitData)
        return storage;
    qDebug("Vyn: the web engine keeps local storage in memory for this run: its own files would "
           "go to %s, outside the data folder", toolkitData.toLocal8Bit().constData());
    return QString();
}

VynWebEngineEngine::~VynWebEngineEngine()
{
    for (const QPointer<VynWebEngineView>& view : qAsConst(m_views))
        delete view.data();
}

QString VynWebEngineEngine::name() const
{
    return QStringLiteral("webengine");
}

VynPage* VynWebEngineEngine::createPage(const QVariantMap& options, QWidget* parent)
{
    m_views.removeAll(QPointer<VynWebEngineView>());
    auto* view = new VynWebEngineView(options, *this, parent);
    m_views.append(view);
    return &view->adapter();
}

// Documents to come see the scheme from their script; those shown now hear of the change in
// every frame their main frame reaches.
void VynWebEngineEngine::setColorScheme(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    insertColorSchemeScript();
    const QString change = QStringLiteral(
        "(function tell(w) { try { if (w.__vynColorScheme) w.__vynColorScheme(%1); "
        "for (var i = 0; i < w.frames.length; ++i) tell(w.frames[i]); } catch (e) {} })(window)")
                               .arg(boolText(dark));
    for (const QPointer<VynWebEngineView>& view : qAsConst(m_views)) {
        if (view)
            view->page()->runJavaScript(change, QWebEngineScript::MainWorld);
    }
}

void VynWebEngineEngine::insertColorSchemeScript()
{
    QWebEngineScriptCollection* scripts = m_profile->scripts();
    const QList<QWebEngineScript> old = scripts->find(colorSchemeScriptName);
    for (const QWebEngineScript& script : old)
        scripts->remove(script);
    scripts->insert(documentScript(
        colorSchemeScriptName,
        QStringLiteral("(%1)(%2)").arg(VynWebScripts::colorScheme(), boolText(m_dark))));
}

const VynScriptContext& VynWebEngineEngine::scriptContext() const
{
    return m_context;
}

const VynTrustedOrigins& VynWebEngineEngine::trustedOrigins() const
{
    return m_trustedOrigins;
}

VynWebEngineChannel& VynWebEngineEngine::channel() const
{
    return m_channel;
}

QWebEngineProfile& VynWebEngineEngine::profile() const
{
    return *m_profile;
}
