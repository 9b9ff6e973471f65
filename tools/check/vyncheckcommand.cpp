#include "vyncheckcommand.h"

#include "vynappcheck.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "vyn-check: %s\n", message.toLocal8Bit().constData());
    return 2;
}

QString count(int n, const char* what)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what),
                                                n == 1 ? QString() : QStringLiteral("s"));
}

int print(const QVector<VynDiagnostic>& diagnostics)
{
    int errors = 0;
    int warnings = 0;
    for (const VynDiagnostic& diagnostic : diagnostics) {
        std::printf("%s\n", diagnostic.toString().toLocal8Bit().constData());
        errors += diagnostic.severity == VynDiagnostic::Severity::Error;
        warnings += diagnostic.severity == VynDiagnostic::Severity::Warning;
    }
    if (!diagnostics.isEmpty())
        std::printf("vyn-check: %s, %s\n", qPrintable(count(errors, "error")),
                    qPrintable(count(warnings, "warning")));
    return VynAppCheck::hasErrors(diagnostics) ? 1 : 0;
}

// How findings name files below a folder the user named: as that name followed by the path.
QString displayRootOf(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

int VynCheckCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compiles every script of an application in the runtime's web engine, without running "
        "it, and reports what the engine refuses."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("APP"),
                                 QStringLiteral("The application folder, or one HTML or script "
                                                "file."));
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return fail(QStringLiteral("expected one application folder or file (see --help)"));

    const QString target = args.first();
    const QFileInfo info(target);
    if (!info.exists())
        return fail(QStringLiteral("no such file or folder: %1").arg(target));
    if (info.isDir()) {
        VynAppCheck check(info.absoluteFilePath(), displayRootOf(target));
        return print(check.run(VynAppCheck::filesBelow(info.absoluteFilePath())));
    }
    if (!info.isReadable())
        return fail(QStringLiteral("cannot read %1").arg(target));
    const QString folder = info.path();
    VynAppCheck check(info.absolutePath(), folder == QLatin1String(".") ? QString()
                                                                       : displayRootOf(folder));
    return print(check.run({ info.absoluteFilePath() }));
}
