#pragma once

#include "vynscriptobject.h"

#include <QStringList>

class VynDocumentScope;
class VynNativeApp;

// `Vyn.app`: the application as one document's script sees it. The application object itself is
// never destroyed by script.
class VynAppFacade : public VynScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("VynScriptName", "VynApp")
    Q_PROPERTY(QStringList arguments READ arguments)
    Q_PROPERTY(QString fileToOpen READ fileToOpen)
    Q_PROPERTY(QString urlToOpen READ urlToOpen)
    Q_PROPERTY(QString tempPath READ tempPath)
    Q_PROPERTY(QString userDataPath READ userDataPath)
    Q_PROPERTY(QString userDesktopPath READ userDesktopPath)
    Q_PROPERTY(QString userDocsPath READ userDocsPath)
    Q_PROPERTY(QString userHomePath READ userHomePath)
    Q_PROPERTY(QObject* appWindow READ appWindow)

public:
    VynAppFacade(VynNativeApp& app, VynDocumentScope& scope);

    QObject* appWindow() const;
    void destroyRequested() override;

public slots:
    QStringList arguments() const;
    void exit(int returnCode = 0);
    QString fileToOpen() const;
    void setFileToOpen(const QString& fileToOpen);
    void restart();
    // Sets the icon of every window; returns this object.
    QObject* setWindowIcon(const QString& iconPath);
    QString tempPath() const;
    QString userDataPath() const;
    QString userDesktopPath() const;
    QString userDocsPath() const;
    QString userHomePath() const;
    // The URL of one of the application's schemes that it was started with or handed; "" for none.
    QString urlToOpen() const;

signals:
    void openFile(const QString& file);
    void urlOpened(const QString& url);
    void secondInstance(const QStringList& arguments);

private:
    VynNativeApp& m_app;
    VynDocumentScope& m_scope;
};
