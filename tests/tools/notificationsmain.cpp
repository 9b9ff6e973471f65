// vyn-test-notifications LOG_FILE CLICK_AFTER_MS
// Takes the name of the desktop's notification service on the session bus, prints "ready" once it
// has it, records every notification in LOG_FILE and, unless CLICK_AFTER_MS is negative, clicks
// each one that many milliseconds after it arrived. Ends when its standard input closes.
#include "vyntestnotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool clickOk = false;
    const int clickAfterMs = args.value(2).toInt(&clickOk);
    if (args.size() != 3 || !clickOk) {
        std::fprintf(stderr, "usage: vyn-test-notifications LOG_FILE CLICK_AFTER_MS\n");
        return 2;
    }
    QObject service;
    new VynTestNotifications(&service, args.at(1), clickAfterMs);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "vyn-test-notifications: cannot take the service's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
