#include "vyncheckcommand.h"
#include "vynversion.h"

#include <QApplication>

#include <cstdio>

namespace {

// The engine and the platform plugin talk on the debug channel; only their failures matter here.
void keepFailures(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vyn-check: %s\n", message.toLocal8Bit().constData());
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// The web engine and its platform plugin keep allocations alive until the process ends; in the
// sanitizer build the checker runs at build time too (vyn-pack), where no test environment turns
// leak detection off.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv)
{
    // The checker shows nothing: it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepFailures);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vyn-check"));
    QApplication::setApplicationVersion(QStringLiteral(VYN_VERSION));
    return VynCheckCommand::run(QApplication::arguments());
}
