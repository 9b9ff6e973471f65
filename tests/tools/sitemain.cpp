// vyn-test-site ROOT PORT_FILE LOG_FILE LIFETIME_SECONDS
// Serves ROOT on two loopback ports, writes both ports ("FIRST SECOND") to PORT_FILE once
// listening and quits after LIFETIME_SECONDS.
#include "vyntestsite.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

bool writePorts(const QString& path, const QList<quint16>& ports)
{
    QSaveFile file(path);
    const QByteArray line =
        QByteArray::number(ports.at(0)) + ' ' + QByteArray::number(ports.at(1)) + '\n';
    return file.open(QIODevice::WriteOnly) && file.write(line) == line.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool lifetimeOk = false;
    const int lifetime = args.value(4).toInt(&lifetimeOk);
    if (args.size() != 5 || !lifetimeOk || lifetime <= 0) {
        std::fprintf(stderr, "usage: vyn-test-site ROOT PORT_FILE LOG_FILE LIFETIME_SECONDS\n");
        return 2;
    }

    VynTestSite site(args.at(1));
    if (!site.start(args.at(3)) || !writePorts(args.at(2), site.ports())) {
        std::fprintf(stderr, "vyn-test-site: cannot listen or write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    QTimer::singleShot(lifetime * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
