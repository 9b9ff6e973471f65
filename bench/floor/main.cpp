// The engine's floor: loads one page in a web view and puts two objects into it, `Floor` with the
// call shapes and `FloorHost` with the harness, until the page quits; and a bare menu bar,
// `FloorMenuBar`, to set the cost of a call on a widget with all its methods beside the call on
// `Floor`. Nothing of the runtime is linked; see vynfloorobject.h and vynfloorhost.h.
//   vyn-bench-floor PAGE [-- ARG...]
#include "vynfloorhost.h"
#include "vynfloorobject.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The page ends the program (FloorHost.exit); closing the views it made must not.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--")) {
        std::fprintf(stderr, "usage: vyn-bench-floor PAGE [-- ARG...]\n");
        return 2;
    }
    const QString page = args.takeFirst();
    if (!args.isEmpty() && args.first() == QLatin1String("--"))
        args.removeFirst();

    // Hidden, as the runtime's main window is until its page shows it.
    QWebView view;
    QWebFrame* frame = view.page()->mainFrame();
    VynFloorObject floor(frame);
    VynFloorHost host(args);
    QMenuBar menuBar;
    const auto addObjects = [frame, &floor, &host, &menuBar] {
        frame->addToJavaScriptWindowObject(QStringLiteral("Floor"), &floor);
        frame->addToJavaScriptWindowObject(QStringLiteral("FloorHost"), &host);
        frame->addToJavaScriptWindowObject(QStringLiteral("FloorMenuBar"), &menuBar);
    };
    QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, &floor, addObjects);
    view.load(QUrl::fromUserInput(page, QDir::currentPath(), QUrl::AssumeLocalFile));
    return app.exec();
}
