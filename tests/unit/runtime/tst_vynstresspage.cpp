// Runs the stress page (tests/e2e/pages/stress.html) in the application, with every modal dialog
// that it opens answered here: the file-system service opens a file dialog whenever a path is
// empty. The page's verdict is the exit code; afterwards only the page's own window may be left.
//   tst_vynstresspage [INTERFACE_JSON]
#include "vynapp.h"
#include "vynwindow.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// Long messages are the page's huge arguments echoed by the logging slots; they are counted, not
// printed.
int droppedMessages = 0;

void shortMessagesOnly(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.size() > 2000)
        ++droppedMessages;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir sandbox;
    if (!sandbox.isValid() || !QDir::setCurrent(sandbox.path()))
        return 2;
    qInstallMessageHandler(shortMessagesOnly);
    QStringList arguments{sandbox.path()};
    if (argc > 1)
        arguments << QString::fromLocal8Bit(argv[1]);
    const QVariantMap settings{{QStringLiteral("applicationEntryPoint"),
                                QUrl::fromLocalFile(QStringLiteral(VYN_STRESS_PAGE)).toString()},
                               {QStringLiteral("title"), QStringLiteral("stress")},
                               {QStringLiteral("arguments"), arguments}};
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, settings, VynBundleKey());

    int answered = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&answered] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++answered;
            dialog->reject();
        }
    });
    answerer.start(2);

    const int exitCode = app.exec();
    const int windows = app.windows().windows().size();
    app.endRun();
    std::fprintf(
        stderr, "stress driver: %d dialogs answered, %d long messages not shown, %d windows left\n",
        answered, droppedMessages, windows);
    if (exitCode != 0)
        return exitCode;
    return windows == 1 && answered > 0 ? 0 : 1;
}
