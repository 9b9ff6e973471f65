// The floor of Qt WebEngine: loads one page in a web view whose documents reach one native object,
// VynWebEngineFloorHost, synchronously over the page's prompt() hook and over a synchronous
// request to the scheme vyn-floor (VynWebEngineFloorPage, VynWebEngineFloorScheme). channel.js,
// put into every document before its scripts, makes both channels and the harness `FloorHost`.
// Nothing of the runtime is linked.
//   vyn-bench-floor-webengine [--profile DIR] [--probe-worlds] PAGE [-- ARG...]
// --profile keeps the pages' storage in a named profile in DIR (else nothing is kept);
// --probe-worlds also runs isolated-world.js in every document's isolated application world.
#include "vynwebenginefloorhost.h"
#include "vynwebenginefloorscheme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

QWebEngineScript documentScript(const QString& resource, const QString& name, quint32 world)
{
    QFile file(resource);
    file.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(QString::fromUtf8(file.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

int main(int argc, char** argv)
{
    // Chromium refuses to run its sandbox as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    VynWebEngineFloorScheme::registerScheme();
    QApplication app(argc, argv);
    // The page ends the program (FloorHost.exit); closing the views it made must not.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = app.arguments().mid(1);
    QString profileFolder;
    bool probeWorlds = false;
    for (;;) {
        if (args.size() >= 2 && args.first() == QLatin1String("--profile")) {
            args.removeFirst();
            profileFolder = args.takeFirst();
        } else if (!args.isEmpty() && args.first() == QLatin1String("--probe-worlds")) {
            args.removeFirst();
            probeWorlds = true;
        } else {
            break;
        }
    }
    if (args.isEmpty() || args.first() == QLatin1String("--")) {
        std::fprintf(stderr, "usage: vyn-bench-floor-webengine [--profile DIR] [--probe-worlds] "
                             "PAGE [-- ARG...]\n");
        return 2;
    }
    const QString page = args.takeFirst();
    if (!args.isEmpty() && args.first() == QLatin1String("--"))
        args.removeFirst();

    // A named profile keeps its storage on disk; without a name it is off the record. The host's
    // pages must go before it: the host is destroyed first.
    const auto profile = profileFolder.isEmpty()
        ? std::make_unique<QWebEngineProfile>()
        : std::make_unique<QWebEngineProfile>(QStringLiteral("vyn-floor"));
    if (!profileFolder.isEmpty()) {
        profile->setPersistentStoragePath(QDir(profileFolder).absolutePath());
        profile->setCachePath(QDir(profileFolder).absoluteFilePath(QStringLiteral("cache")));
    }
    // Without it the engine stops a file: document's requests to the scheme before its handler.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    profile->scripts()->insert(documentScript(QStringLiteral(":/floor/channel.js"),
                                              QStringLiteral("floor-channel"),
                                              QWebEngineScript::MainWorld));
    if (probeWorlds)
        profile->scripts()->insert(documentScript(QStringLiteral(":/floor/isolated-world.js"),
                                                  QStringLiteral("floor-isolated-world"),
                                                  QWebEngineScript::ApplicationWorld));
    auto host = std::make_unique<VynWebEngineFloorHost>(profile.get(), args);
    auto* scheme = new VynWebEngineFloorScheme(host.get());
    profile->installUrlSchemeHandler(VynWebEngineFloorScheme::name, scheme);
    host->load(QUrl::fromUserInput(page, QDir::currentPath(), QUrl::AssumeLocalFile));
    const int code = app.exec();
    host.reset();
    return code;
}
