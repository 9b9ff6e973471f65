#include "vynapp.h"

#include "vyncall.h"
#include "vyncolorscheme.h"
#include "vyndatafolderinstance.h"
#include "vyndocumentscope.h"
#include "vynengine.h"
#include "vynlaunchsettings.h"
#include "vynlifetime.h"
#include "vynpage.h"
#include "vynprivatefiles.h"
#include "vynproxyfactory.h"
#include "vynresource.h"
#include "vynsingleinstance.h"
#include "vynstandardpaths.h"
#include "vynterminationsignals.h"
#include "vynwebbackend.h"
#include "vynwindow.h"

#include <QFileOpenEvent>
#include <QIcon>
#include <QTimer>
#include <QUrl>

#include <openssl/crypto.h>

#include <algorithm>
#include <memory>

static const int startupDelayMs = 100;

VynApp::VynApp(VynCommandLine& commandLine, const QVariantMap& settings,
               const VynBundleKey& bundleKey)
    : QApplication(preparedArgc(commandLine), commandLine.toolkitArgv())
    , m_settings(settings)
    , m_bundleKey(bundleKey)
    , m_trustedOrigins(VynTrustedOrigins::fromSettings(settings))
    , m_engine(VynWebBackend::create(VynScriptContext{m_windows, *this}, m_trustedOrigins))
    , m_windows(*m_engine, settings)
    , m_fileToOpen(settings.value(QStringLiteral("fileToOpen")).toString())
    , m_urlToOpen(settings.value(QStringLiteral("urlToOpen")).toString())
    , m_commandLine(commandLine)
{
    reportTrustedOrigins();
    followColorScheme();
    // Until a page chooses a proxy, connections are direct, whatever the environment says.
    VynProxyFactory::connectDirectly();
    if (settings.contains(QStringLiteral("applicationId")))
        setDesktopFileName(settings.value(QStringLiteral("applicationId")).toString());
    // A request to stop the process ends the run as Vyn.exit does.
    new VynTerminationSignals([](int exitCode) { QCoreApplication::exit(exitCode); }, this);
    QTimer::singleShot(startupDelayMs, this, &VynApp::initialize);
}

VynApp::~VynApp() = default;

VynWindow* VynApp::mainWindow() const
{
    return m_windows.main();
}

void VynApp::followColorScheme()
{
    VynColorScheme& scheme = VynColorScheme::instance();
    const QString setting = m_settings.value(QStringLiteral("colorScheme")).toString();
    VynColorScheme::Preference preference = VynColorScheme::Preference::System;
    if (!setting.isEmpty() && !VynColorScheme::preferenceNamed(setting, &preference))
        qDebug("Vyn: colorScheme \"%s\" is not light, dark or system; the system's scheme is used",
               setting.toLocal8Bit().constData());
    scheme.setPreference(preference);
    m_engine->setColorScheme(scheme.isDark());
    connect(&scheme, &VynColorScheme::changed, this,
            [this](bool dark) { m_engine->setColorScheme(dark); });
}

void VynApp::initialize()
{
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    loadResources();
    if (m_settings.contains(QStringLiteral("applicationLogoPath")))
        QApplication::setWindowIcon(
            QIcon(m_settings.value(QStringLiteral("applicationLogoPath")).toString()));
    const QString storage = VynStandardPaths::localStoragePath();
    if (!storage.isEmpty())
        m_storageFiles = new VynPrivateFiles(storage, this);
    const QString url = m_settings.value(QStringLiteral("applicationEntryPoint")).toString();
    QVariantMap mainWindowOptions = m_settings;
    mainWindowOptions.insert(QStringLiteral("url"), url);
    watchEntryPoint(m_windows.createMainWindow(mainWindowOptions), url);
}

void VynApp::setStartFailureHandler(const StartFailure& handler)
{
    m_startFailure = handler;
}

// The page loads asynchronously, so its end is still to come when the window exists.
void VynApp::watchEntryPoint(VynWindow* window, const QString& url)
{
    if (url.isEmpty()) {
        if (m_startFailure)
            m_startFailure(url, QStringLiteral("applicationEntryPoint is empty or missing"));
        return;
    }
    VynPage* page = window->page();
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = page->onLoadFinished(this, [this, page, url, watch](bool ok) {
        // A cancelled load is followed by the load that replaced it.
        if (!ok && page->loadFailure().isEmpty())
            return;
        disconnect(*watch);
        if (!ok && m_startFailure && !anyWindowShown())
            m_startFailure(url, page->loadFailure());
    });
}

bool VynApp::anyWindowShown() const
{
    const QList<VynWindow*> windows = m_windows.liveWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const VynWindow* window) { return window->isVisible(); });
}

int VynApp::run()
{
    const int exitCode = exec();
    endRun();
    return exitCode;
}

void VynApp::endRun()
{
    // A launch from now on waits for the data folder, which this run still writes to.
    if (m_singleInstance)
        m_singleInstance->close();
    if (m_dataFolder)
        m_dataFolder->stopTakingLaunches();
    // Pages write their local storage back when they are destroyed; windows still open would take
    // the last writes with them, and a restarted copy would not see them. Nothing of a page's script
    // runs meanwhile: a page being destroyed runs none, and the connections that pages made to
    // native signals (a window's destroyed, say) are cut first.
    VynDocumentScope::endAll();
    // The documents' calls were cancelled with them: programs are stopped, and a write is done or
    // has not begun, before the process ends.
    VynCall::endAll();
    VynLifetime::instance().deletePendingNow();
    m_windows.destroyAll();
    // The pages' last storage writes came with their end.
    if (m_storageFiles)
        m_storageFiles->restrict();
    // The next copy (a restarted one too) takes the folder over.
    if (m_dataFolder)
        m_dataFolder->release();
    startRequestedCopy();
}

bool VynApp::notify(QObject* receiver, QEvent* event)
{
    const VynLifetime::Delivery delivery;
    return QApplication::notify(receiver, event);
}

void VynApp::reportTrustedOrigins() const
{
    const QStringList ignored = m_trustedOrigins.ignoredEntries();
    for (const QString& entry : ignored)
        qDebug("trustedOrigins: %s", entry.toLocal8Bit().constData());
    const QStringList cleartext = m_trustedOrigins.cleartextOrigins();
    for (const QString& origin : cleartext) {
        const QByteArray scheme = QUrl(origin).scheme().toLatin1();
        qWarning("Vyn: %s is trusted over plain %s: anyone on the network path to it can change "
                 "its pages, and with them use Vyn as you",
                 origin.toLocal8Bit().constData(), scheme.constData());
    }
}

void VynApp::loadResources() const
{
    const QStringList bundles = VynLaunchSettings::bundles(m_settings);
    for (const QString& path : bundles) {
        qDebug("Loading Vyn resource: %s", path.toLocal8Bit().constData());
        const VynResource::Failure failure = VynResource(path).load(m_bundleKey);
        qDebug("Load result: %s", failure == VynResource::Failure::None ? "Success" : "Failed");
        if (failure != VynResource::Failure::None)
            qDebug("Vyn resource %s: %s", path.toLocal8Bit().constData(),
                   VynResource::describe(failure).toLocal8Bit().constData());
    }
}

std::optional<int> VynApp::handOverToRunningInstance()
{
    if (const auto exitCode = handOverToSingleInstance())
        return exitCode;
    return handOverToDataFolderHolder();
}

std::optional<int> VynApp::handOverToSingleInstance()
{
    if (!m_settings.value(QStringLiteral("singleInstance")).toBool())
        return std::nullopt;
    const QString id = m_settings.value(QStringLiteral("applicationId")).toString();
    m_singleInstance = new VynSingleInstance(id, QString(), this);
    QString error;
    switch (m_singleInstance->start({ launchArguments(), fileToOpen(), urlToOpen() }, &error)) {
    case VynSingleInstance::Role::Running:
        connect(m_singleInstance, &VynSingleInstance::messageReceived, this,
                &VynApp::takeSecondLaunch);
        return std::nullopt;
    case VynSingleInstance::Role::HandedOver:
        qDebug("Vyn: %s runs already and took the arguments", id.toLocal8Bit().constData());
        return 0;
    case VynSingleInstance::Role::NoAnswer:
        qDebug("Vyn: %s", error.toLocal8Bit().constData());
        return 1;
    case VynSingleInstance::Role::Unavailable:
        break;
    }
    qDebug("Vyn: running without a single instance: %s", error.toLocal8Bit().constData());
    delete m_singleInstance;
    m_singleInstance = nullptr;
    return std::nullopt;
}

std::optional<int> VynApp::handOverToDataFolderHolder()
{
    m_dataFolder = new VynDataFolderInstance(VynStandardPaths::userDataPath(), QString(),
                                             VynDataFolderInstance::defaultHolderWaitMs, this);
    QString line;
    const VynDataFolderInstance::Role role =
        m_dataFolder->start({ launchArguments(), fileToOpen(), urlToOpen() }, &line);
    if (!line.isEmpty())
        qDebug("Vyn: %s", line.toLocal8Bit().constData());
    switch (role) {
    case VynDataFolderInstance::Role::Running:
        connect(m_dataFolder, &VynDataFolderInstance::messageReceived, this,
                &VynApp::takeSecondLaunch);
        return std::nullopt;
    case VynDataFolderInstance::Role::HandedOver:
        return 0;
    case VynDataFolderInstance::Role::NoAnswer:
        return 1;
    case VynDataFolderInstance::Role::Apart:
        VynStandardPaths::keepStorageInMemory();
        return std::nullopt;
    case VynDataFolderInstance::Role::Unlocked:
        return std::nullopt;
    }
    return std::nullopt;
}

void VynApp::takeSecondLaunch(const QStringList& arguments, const QString& file,
                              const QString& url)
{
    if (!file.isEmpty()) {
        setFileToOpen(file);
        emit openFile(fileToOpen());
    }
    if (!url.isEmpty()) {
        m_urlToOpen = url;
        emit urlOpened(url);
    }
    emit secondInstance(arguments);
    VynWindow* window = mainWindow();
    if (window && window->isVisible()) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
}

bool VynApp::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        setFileToOpen(static_cast<QFileOpenEvent*>(e)->file());
        emit openFile(fileToOpen());
        return true;
    }
    return QApplication::event(e);
}

QStringList VynApp::commandLine() const
{
    return m_commandLine.list(QCoreApplication::applicationFilePath());
}

int& VynApp::preparedArgc(VynCommandLine& commandLine)
{
    VynWebBackend::prepareProcess();
    return commandLine.toolkitArgc();
}

QString VynApp::engineName() const
{
    return m_engine->name();
}

QStringList VynApp::launchArguments() const
{
    if (m_settings.contains(QStringLiteral("arguments")))
        return m_settings.value(QStringLiteral("arguments")).toStringList();
    return commandLine();
}

QString VynApp::fileToOpen() const
{
    return m_fileToOpen;
}

void VynApp::setFileToOpen(const QString& file)
{
    m_fileToOpen = file;
}

QMetaObject::Connection VynApp::onOpenFile(const QObject* context, const FileHandler& handler)
{
    return connect(this, &VynApp::openFile, context, handler);
}

QString VynApp::urlToOpen() const
{
    return m_urlToOpen;
}

QMetaObject::Connection VynApp::onUrlOpened(const QObject* context, const UrlHandler& handler)
{
    return connect(this, &VynApp::urlOpened, context, handler);
}

QMetaObject::Connection VynApp::onSecondInstance(const QObject* context,
                                                 const ArgumentsHandler& handler)
{
    return connect(this, &VynApp::secondInstance, context, handler);
}

void VynApp::requestRestart()
{
    m_restartRequested = true;
    QCoreApplication::exit(0);
}

void VynApp::startRequestedCopy()
{
    if (!m_restartRequested)
        return;
    m_restartRequested = false;
    QString error;
    if (!m_commandLine.startAgain(VynCommandLine::executable(), VynCommandLine::currentDirectory(),
                                  &error))
        qDebug("Vyn: restart: the new copy could not be started: %s", qPrintable(error));
}
