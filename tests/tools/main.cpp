// vyn-test-proxy PORT_FILE LOG_FILE LIFETIME_SECONDS
// Writes the chosen port to PORT_FILE once listening and quits after LIFETIME_SECONDS.
#include "vyntestproxy.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

bool writePort(const QString& path, quint16 port)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(port) + '\n') > 0
        && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool lifetimeOk = false;
    const int lifetime = args.value(3).toInt(&lifetimeOk);
    if (args.size() != 4 || !lifetimeOk || lifetime <= 0) {
        std::fprintf(stderr, "usage: vyn-test-proxy PORT_FILE LOG_FILE LIFETIME_SECONDS\n");
        return 2;
    }

    VynTestProxy proxy;
    if (!proxy.start(args.at(2)) || !writePort(args.at(1), proxy.port())) {
        std::fprintf(stderr, "vyn-test-proxy: cannot listen or write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QTimer::singleShot(lifetime * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
