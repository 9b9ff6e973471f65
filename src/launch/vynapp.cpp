#include "vynapp.h"

#include "vynresource.h"
#include "vynstandardpaths.h"
#include "vynwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QIcon>
#include <QProcess>
#include <QTimer>

#include <openssl/crypto.h>

static const int startupDelayMs = 100;

VynApp::VynApp(int& argc, char** argv, const QVariantMap& settings)
    : QApplication(argc, argv)
    , m_settings(settings)
    , m_argc(argc)
    , m_argv(argv)
{
    QTimer::singleShot(startupDelayMs, this, &VynApp::initialize);
}

VynApp::~VynApp() = default;

VynApp* VynApp::current()
{
    return qobject_cast<VynApp*>(QCoreApplication::instance());
}

QObject* VynApp::appWindow() const
{
    return m_appWindow.data();
}

VynWindow* VynApp::mainWindow() const
{
    return m_appWindow.data();
}

void VynApp::initialize()
{
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    loadResources();
    if (m_settings.contains(QStringLiteral("applicationLogoPath")))
        setWindowIcon(m_settings.value(QStringLiteral("applicationLogoPath")).toString());
    m_settings.insert(QStringLiteral("url"),
                      m_settings.value(QStringLiteral("applicationEntryPoint")).toString());
    m_appWindow = new VynWindow(m_settings);
}

void VynApp::closeRemainingWindows()
{
    // Guarded, because destroying a window also destroys its menus, which are top-level widgets
    // of their own in the same list.
    QList<QPointer<VynWindow>> windows;
    const QWidgetList widgets = topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* window = qobject_cast<VynWindow*>(widget))
            windows << window;
    }
    for (const QPointer<VynWindow>& window : windows)
        delete window.data();
}

void VynApp::loadResources() const
{
    const QVariantList bundles = m_settings.value(QStringLiteral("vynResources")).toList();
    for (const QVariant& bundle : bundles) {
        const QString path = bundle.toString();
        qDebug("Loading Vyn resource: %s", path.toLocal8Bit().constData());
        const bool loaded = VynResource(path).load();
        qDebug("Load result: %s", loaded ? "Success" : "Failed");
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

QStringList VynApp::argumentsFromCommandLine(const QStringList& argv, const QString& appFilePath)
{
    QStringList result = argv;
    if (result.isEmpty())
        return result;
#if defined(Q_OS_WIN)
    const QString appPath = appFilePath.toLower();
    const bool namesThisExecutable =
        appPath.endsWith(QLatin1String(".exe")) && appPath.contains(result.first().toLower());
#else
    const bool namesThisExecutable =
        QFileInfo(result.first()).fileName() == QFileInfo(appFilePath).fileName();
#endif
    if (namesThisExecutable)
        result.removeFirst();
    return result;
}

QStringList VynApp::commandLine() const
{
    QStringList argv;
    for (int i = 0; i < m_argc; ++i)
        argv << QString::fromLatin1(m_argv[i]);
    return argumentsFromCommandLine(argv, QCoreApplication::applicationFilePath());
}

QStringList VynApp::arguments() const
{
    if (m_settings.contains(QStringLiteral("arguments")))
        return m_settings.value(QStringLiteral("arguments")).toStringList();
    return commandLine();
}

void VynApp::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

QString VynApp::fileToOpen() const
{
    return m_settings.value(QStringLiteral("fileToOpen")).toString();
}

void VynApp::setFileToOpen(const QString& fileToOpen)
{
    m_settings.insert(QStringLiteral("fileToOpen"), fileToOpen);
}

void VynApp::restart()
{
    m_restartRequested = true;
    QCoreApplication::exit(0);
}

void VynApp::startRequestedCopy()
{
    if (!m_restartRequested)
        return;
    m_restartRequested = false;
    QProcess::startDetached(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                            commandLine(), QDir::currentPath());
}

QObject* VynApp::setWindowIcon(const QString& iconPath)
{
    QApplication::setWindowIcon(QIcon(iconPath));
    return this;
}

QString VynApp::tempPath() const
{
    return VynStandardPaths::tempPath();
}

QString VynApp::userDataPath() const
{
    return VynStandardPaths::userDataPath();
}

QString VynApp::userDesktopPath() const
{
    return VynStandardPaths::userDesktopPath();
}

QString VynApp::userDocsPath() const
{
    return VynStandardPaths::userDocsPath();
}

QString VynApp::userHomePath() const
{
    return VynStandardPaths::userHomePath();
}
