#include "vyncheckcommand.h"

#include "vynappcheck.h"
#include "vynkeyset.h"
#include "vynpacklocations.h"
#include "vynresource.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QResource>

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
    const QCommandLineOption keys(QStringLiteral("keys"),
                                  QStringLiteral("The key set of a bundle (default: $VYN_KEY_DIR, "
                                                 "else %1).")
                                      .arg(VynPackLocations::installedKeyDirectory()),
                                  QStringLiteral("DIR"));
    parser.addOption(keys);
    parser.addPositionalArgument(QStringLiteral("APP"),
                                 QStringLiteral("The application folder or bundle, or one HTML or "
                                                "script file."));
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
    if (!VynAppCheck::isCheckedFile(target)) {
        QString error;
        const auto keyDir = VynPackLocations::keyDirectory(parser.value(keys), &error);
        return keyDir ? checkBundle(target, *keyDir) : fail(error);
    }
    const QString folder = info.path();
    VynAppCheck check(info.absolutePath(), folder == QLatin1String(".") ? QString()
                                                                       : displayRootOf(folder));
    return print(check.run({ info.absoluteFilePath() }));
}

int VynCheckCommand::checkBundle(const QString& bundle, const QString& keyDir)
{
    static const QString root = QStringLiteral("/vyn-check");
    QString error;
    const auto keySet = VynKeySet::read(keyDir, &error);
    if (!keySet)
        return fail(error);
    QFile file(bundle);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(bundle));
    // The resource system trusts every offset of what it registers: a damaged bundle is refused
    // as the runtime refuses it.
    VynResource::Failure failure;
    QString problem;
    const auto contents = VynResource::open(file.readAll(), keySet->bundleKey(), &failure, &problem);
    if (!contents)
        return fail(QStringLiteral("%1 does not decrypt with the key set in %2: %3")
                        .arg(bundle, keyDir,
                             problem.isEmpty() ? VynResource::describe(failure) : problem));
    const auto* data = reinterpret_cast<const uchar*>(contents->constData());
    if (!QResource::registerResource(data, root))
        return fail(QStringLiteral("%1 holds no Qt binary resource file").arg(bundle));
    // Findings name the files by the URLs the runtime gives them.
    VynAppCheck check(QLatin1Char(':') + root, QStringLiteral("qrc:/"));
    const int result = print(check.run(VynAppCheck::filesBelow(QLatin1Char(':') + root)));
    QResource::unregisterResource(data, root);
    return result;
}
