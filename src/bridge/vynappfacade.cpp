#include "vynappfacade.h"

#include "vyndocumentscope.h"
#include "vyniconfile.h"
#include "vynnativeapp.h"
#include "vynstandardpaths.h"
#include "vynwindowmanager.h"

#include <QApplication>
#include <QIcon>

VynAppFacade::VynAppFacade(VynNativeApp& app, VynDocumentScope& scope)
    : VynScriptObject(&scope)
    , m_app(app)
    , m_scope(scope)
{
    app.onOpenFile(this, [this](const QString& file) { emit openFile(file); });
    app.onUrlOpened(this, [this](const QString& url) { emit urlOpened(url); });
    app.onSecondInstance(this,
                         [this](const QStringList& arguments) { emit secondInstance(arguments); });
}

QObject* VynAppFacade::appWindow() const
{
    return m_scope.scriptObjectFor(m_scope.windows().mainWindow());
}

void VynAppFacade::destroyRequested()
{
    qDebug("Vyn: the application object is not deleted: it ends only with the application");
}

QStringList VynAppFacade::arguments() const
{
    return m_app.launchArguments();
}

void VynAppFacade::exit(int returnCode)
{
    QCoreApplication::exit(returnCode);
}

QString VynAppFacade::fileToOpen() const
{
    return m_app.fileToOpen();
}

void VynAppFacade::setFileToOpen(const QString& fileToOpen)
{
    m_app.setFileToOpen(fileToOpen);
}

void VynAppFacade::restart()
{
    m_app.requestRestart();
}

QObject* VynAppFacade::setWindowIcon(const QString& iconPath)
{
    if (iconPath.isEmpty())
        QApplication::setWindowIcon(QIcon());
    else if (const auto icon = VynIconFile::iconFor("setWindowIcon", iconPath, m_scope.baseUrl()))
        QApplication::setWindowIcon(*icon);
    return this;
}

QString VynAppFacade::tempPath() const
{
    return VynStandardPaths::tempPath();
}

QString VynAppFacade::userDataPath() const
{
    return VynStandardPaths::userDataPath();
}

QString VynAppFacade::userDesktopPath() const
{
    return VynStandardPaths::userDesktopPath();
}

QString VynAppFacade::userDocsPath() const
{
    return VynStandardPaths::userDocsPath();
}

QString VynAppFacade::userHomePath() const
{
    return VynStandardPaths::userHomePath();
}

QString VynAppFacade::urlToOpen() const
{
    return m_app.urlToOpen();
}
