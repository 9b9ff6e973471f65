#include "vyncheckcommand.h"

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
