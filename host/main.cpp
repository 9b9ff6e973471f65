#include "vyncheckerprocess.h"
#include "vynhostcommandline.h"
#include "vynhostsettingscheck.h"
#include "vyninit.h"
#include "vynversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// vyn check ARGS: the checker beside the host, with its output and exit code.
int check(int argc, char** argv, const QStringList& arguments)
{
    QCoreApplication app(argc, argv);
    const int code = VynCheckerProcess::run(arguments);
    if (code == VynCheckerProcess::notStarted) {
        std::fprintf(stderr, "vyn: cannot run %s\n", qPrintable(VynCheckerProcess::path()));
        return 2;
    }
    return code;
}

QByteArray description()
{
    QFile file(QStringLiteral(":/vyn-host/api.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One warning line for each setting the runtime would not read as meant.
void warnAboutSettings(const VynHostCommandLine& commandLine)
{
    const VynHostSettingsCheck check = VynHostSettingsCheck::fromDescription(description());
    for (const QString& warning : commandLine.warnings(check))
        std::fprintf(stderr, "vyn: warning: %s\n", qPrintable(warning));
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.value(0) == QLatin1String("check"))
        return check(argc, argv, args.mid(1));

    VynHostCommandLine commandLine;
    const bool parsed = commandLine.parse(args);
    if (commandLine.action() == VynHostCommandLine::Action::Run && commandLine.readAllOptions())
        warnAboutSettings(commandLine);
    if (!parsed) {
        std::fprintf(stderr, "vyn: %s\n", qPrintable(commandLine.error()));
        if (commandLine.lacksEntryPoint())
            std::fputs(qPrintable(VynHostCommandLine::usage()), stderr);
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
        const QByteArray json = description();
        if (json.isEmpty())
            return 1;
        std::fputs(json.constData(), stdout);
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
