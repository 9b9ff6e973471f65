#pragma once

#include "vynbundlekey.h"
#include "vyncommandline.h"
#include "vynnativeapp.h"
#include "vyntrustedorigins.h"
#include "vynwindowregistry.h"

#include <QApplication>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class VynDataFolderInstance;
class VynEngine;
class VynPrivateFiles;
class VynSingleInstance;
class VynWindow;

// The process-wide application object. It keeps the launch settings, makes the web engine, runs
// the deferred start-up that creates the main window and answers file-open requests. Page script
// reaches it through its facade, `Vyn.app`.
class VynApp : public QApplication, public VynNativeApp
{
    Q_OBJECT

public:
    // The toolkit gets its part of `commandLine`, which must outlive the application object.
    // Bundles are opened with `bundleKey`.
    VynApp(VynCommandLine& commandLine, const QVariantMap& settings, const VynBundleKey& bundleKey);
    ~VynApp() override;

    VynWindow* mainWindow() const;
    // The windows, for the script services.
    VynWindowRegistry& windows() { return m_windows; }

    // Runs the event loop, then ends the run (endRun) and returns the loop's exit code.
    int run();
    // The end of the run: no native signal reaches page script any more, every object still
    // waiting for deletion and every window still open is destroyed, so that their pages save what
    // they hold, and the copy that a restart asked for is started.
    void endRun();
    // Counts each delivery in progress for the lifetime rule (VynLifetime).
    bool notify(QObject* receiver, QEvent* event) override;

    // Hands the arguments and the file to open to the running instance of the application and
    // gives this process's exit code, or becomes that instance and gives nothing: with the
    // singleInstance setting the instance of its applicationId, and in any case the process that
    // holds the data folder (VynDataFolderInstance). Where that process cannot be reached, this one
    // runs with local storage in memory.
    std::optional<int> handOverToRunningInstance();

    // Called once when the main window's entry point cannot be loaded (none given, or its load
    // failed) while no window is shown, with the URL and the reason. An entry point that loads
    // but shows no window is no failure.
    using StartFailure = std::function<void(const QString& url, const QString& reason)>;
    // The exit code of a process that ends so.
    static constexpr int entryPointFailedExitCode = 3;
    void setStartFailureHandler(const StartFailure& handler);

    QStringList launchArguments() const override;
    QString fileToOpen() const override;
    void setFileToOpen(const QString& file) override;
    QString urlToOpen() const override;
    void requestRestart() override;
    QString engineName() const override;
    QMetaObject::Connection onOpenFile(const QObject* context, const FileHandler& handler) override;
    QMetaObject::Connection onUrlOpened(const QObject* context, const UrlHandler& handler) override;
    QMetaObject::Connection onSecondInstance(const QObject* context,
                                             const ArgumentsHandler& handler) override;

signals:
    void openFile(const QString& file);
    void urlOpened(const QString& url);
    void secondInstance(const QStringList& arguments);

protected:
    bool event(QEvent* e) override;

private:
    // The toolkit's argument count, once the web engine has prepared the process.
    static int& preparedArgc(VynCommandLine& commandLine);
    void initialize();
    // One line for each entry of the trustedOrigins setting that was left out, saying why, and one
    // for each trusted origin whose pages travel unencrypted.
    void reportTrustedOrigins() const;
    // The colorScheme setting, and the engine's pages following the scheme.
    void followColorScheme();
    // Registers every bundle named in vynResources, in list order, logging each result.
    void loadResources() const;
    // Follows the main window's first load to its end.
    void watchEntryPoint(VynWindow* window, const QString& url);
    bool anyWindowShown() const;
    QStringList commandLine() const;
    // A later launch of this application: its file becomes fileToOpen and its URL urlToOpen,
    // script hears of them and the main window comes to the front.
    void takeSecondLaunch(const QStringList& arguments, const QString& file, const QString& url);
    std::optional<int> handOverToSingleInstance();
    std::optional<int> handOverToDataFolderHolder();
    void startRequestedCopy();

    const QVariantMap m_settings;
    const VynBundleKey m_bundleKey;
    const VynTrustedOrigins m_trustedOrigins;
    // The engine's pages reach the windows, which the engine's pages fill: both are made here and
    // only use each other once the run has begun.
    std::unique_ptr<VynEngine> m_engine;
    VynWindowRegistry m_windows;
    QString m_fileToOpen;
    QString m_urlToOpen;
    VynCommandLine& m_commandLine;
    bool m_restartRequested = false;
    StartFailure m_startFailure;
    // Keeps the engine's local storage files the user's alone.
    VynPrivateFiles* m_storageFiles = nullptr;
    // With singleInstance: takes the application's later launches.
    VynSingleInstance* m_singleInstance = nullptr;
    // Holds the data folder for the run and takes the later launches that use it.
    VynDataFolderInstance* m_dataFolder = nullptr;
};
