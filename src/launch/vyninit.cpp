#include "vyninit.h"

#include "vynapp.h"
#include "vynbundlekey.h"
#include "vyncommandline.h"
#include "vynkeymaterial.h"
#include "vynlaunchsettings.h"
#include "vynlogfile.h"
#include "vynstandardpaths.h"

namespace {

// The key set compiled into this library; nothing else carries it.
VynBundleKey builtInBundleKey()
{
    return VynBundleKey(
        QByteArray(VynKeyMaterial::privateKeyPem, sizeof VynKeyMaterial::privateKeyPem),
        QByteArray(VynKeyMaterial::passphrase, sizeof VynKeyMaterial::passphrase),
        QByteArray(reinterpret_cast<const char*>(VynKeyMaterial::iv), sizeof VynKeyMaterial::iv));
}

// With the logFile setting, the debug channel is copied into that file ("-/" names the data folder)
// for as long as `log` lives.
void copyDebugChannelTo(VynLogFile& log, const QString& path)
{
    if (path.isEmpty())
        return;
    QString error;
    if (log.open(&error))
        log.copyDebugChannel();
    else
        qWarning("Vyn: cannot write the log file %s (%s); lines go to stderr only",
                 path.toLocal8Bit().constData(), error.toLocal8Bit().constData());
}

}  // namespace

extern "C" VYN_EXPORT int vyn_init(int argc, char** argv, void* settings, int settingsKind)
{
    const QVariantMap launchSettings = VynLaunchSettings::fromHost(settings, settingsKind);
    VynLaunchSettings::applyIdentity(launchSettings);
    const QString logPath = VynStandardPaths::canonicalizePath(
        launchSettings.value(QStringLiteral("logFile")).toString());
    VynLogFile log(logPath);
    copyDebugChannelTo(log, logPath);
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, launchSettings, builtInBundleKey());
    // A hidden application whose page never came would wait for ever.
    app.setStartFailureHandler([](const QString& url, const QString& reason) {
        if (url.isEmpty())
            qWarning("Vyn: no entry point to load: %s", reason.toLocal8Bit().constData());
        else
            qWarning("Vyn: cannot load the entry point %s: %s", url.toLocal8Bit().constData(),
                     reason.toLocal8Bit().constData());
        QCoreApplication::exit(VynApp::entryPointFailedExitCode);
    });
    if (const auto handedOver = app.handOverToRunningInstance())
        return *handedOver;
    return app.run();
}
