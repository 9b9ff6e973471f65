#pragma once

#include "vynbundlekey.h"
#include "vyncommandline.h"
#include "vynwindowregistry.h"

#include <QApplication>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class VynPrivateFiles;
class VynWindow;

// The process-wide application object. It keeps the launch settings, runs the deferred start-up
// that creates the main window, answers file-open requests, and is `Vyn.app` for page script.
class VynApp : public QApplication
{
    Q_OBJECT
    Q_PROPERTY(QStringList arguments READ arguments)
    Q_PROPERTY(QString fileToOpen READ fileToOpen)
    Q_PROPERTY(QString tempPath READ tempPath)
    Q_PROPERTY(QString userDataPath READ userDataPath)
    Q_PROPERTY(QString userDesktopPath READ userDesktopPath)
    Q_PROPERTY(QString userDocsPath READ userDocsPath)
    Q_PROPERTY(QString userHomePath READ userHomePath)
    Q_PROPERTY(QObject* appWindow READ appWindow)

public:
    // The toolkit gets its part of `commandLine`, which must outlive the application object.
    // Bundles are opened with `bundleKey`.
    VynApp(VynCommandLine& commandLine, const QVariantMap& settings, const VynBundleKey& bundleKey);
    ~VynApp() override;

    QObject* appWindow() const;
    VynWindow* mainWindow() const;
    // The windows, for the script services.
    VynWindowRegistry& windows() { return m_windows; }

    // Runs the event loop, then ends the run (endRun) and returns the loop's exit code.
    int run();
    // The end of the run: no native signal reaches page script any more, every object still
    // waiting for deletion and every window still open is destroyed, so that their pages save what
    // they hold, and the copy that restart() asked for is started.
    void endRun();
    // Counts each delivery in progress for the lifetime rule (VynLifetime).
    bool notify(QObject* receiver, QEvent* event) override;

    // With the singleInstance setting: hands the arguments and the file to open to the running
    // instance of the application (applicationId) and gives this process's exit code, or becomes
    // that instance and gives nothing. Without the setting it gives nothing.
    std::optional<int> handOverToRunningInstance();

    // Called once when the main window's entry point cannot be loaded (none given, or its load
    // failed) while no window is shown, with the URL and the reason. An entry point that loads
    // but shows no window is no failure.
    using StartFailure = std::function<void(const QString& url, const QString& reason)>;
    // The exit code of a process that ends so.
    static constexpr int entryPointFailedExitCode = 3;
    void setStartFailureHandler(const StartFailure& handler);

public slots:
    QStringList arguments() const;
    void exit(int returnCode = 0);
    QString fileToOpen() const;
    void setFileToOpen(const QString& fileToOpen);
    void restart();
    QObject* setWindowIcon(const QString& iconPath);
    QString tempPath() const;
    QString userDataPath() const;
    QString userDesktopPath() const;
    QString userDocsPath() const;
    QString userHomePath() const;

signals:
    void openFile(const QString& file);
    void secondInstance(const QStringList& arguments);

protected:
    bool event(QEvent* e) override;

private slots:
    void initialize();

private:
    // One line for each entry of the trustedOrigins setting that was left out, saying why, and one
    // for each trusted origin whose pages travel unencrypted.
    void reportTrustedOrigins() const;
    // Registers every bundle named in vynResources, in list order, logging each result.
    void loadResources() const;
    // Follows the main window's first load to its end.
    void watchEntryPoint(VynWindow* window, const QString& url);
    bool anyWindowShown() const;
    QStringList commandLine() const;
    // A later launch of this application: its file becomes fileToOpen, script hears of it and
    // the main window comes to the front.
    void takeSecondLaunch(const QStringList& arguments, const QString& file);
    void startRequestedCopy();

    const QVariantMap m_settings;
    const VynBundleKey m_bundleKey;
    VynWindowRegistry m_windows;
    QString m_fileToOpen;
    VynCommandLine& m_commandLine;
    bool m_restartRequested = false;
    StartFailure m_startFailure;
    // Keeps the engine's local storage files the user's alone.
    VynPrivateFiles* m_storageFiles = nullptr;
};
