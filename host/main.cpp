#include "vynhostcommandline.h"
#include "vyninit.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    VynHostCommandLine commandLine;
    if (!commandLine.parse(args)) {
        std::fprintf(stderr, "vyn: %s\n", qPrintable(commandLine.error()));
        return 2;
    }
    switch (commandLine.action()) {
    case VynHostCommandLine::Action::Help:
        std::fputs(qPrintable(VynHostCommandLine::usage()), stdout);
        return 0;
    case VynHostCommandLine::Action::Version:
        std::printf("vyn %s\n", VYN_VERSION);
        return 0;
    case VynHostCommandLine::Action::ApiJson: {
        QFile description(QStringLiteral(":/vyn-host/api.json"));
        if (!description.open(QIODevice::ReadOnly))
            return 1;
        std::fputs(description.readAll().constData(), stdout);
        return 0;
    }
    case VynHostCommandLine::Action::Run:
        break;
    }

    // The whole argument vector goes to the runtime, so that a restart runs this same command.
    if (commandLine.kind() == 2) {
        std::map<std::string, std::string> table = commandLine.stringTableSettings();
        return vyn_init(argc, argv, &table, 2);
    }
    QVariantMap settings = commandLine.variantSettings();
    return vyn_init(argc, argv, &settings, commandLine.kind());
}
