#include "vynpackapp.h"

#include "vynappmanifest.h"
#include "vynpack.h"
#include "vynpackagetree.h"
#include "vynversion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const QString& message, int code = 1)
{
    std::fprintf(stderr, "vyn-pack: %s\n", message.toLocal8Bit().constData());
    return code;
}

// Runs `program`; on failure `error` holds the first line it wrote to stderr.
bool runTool(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        *error = QStringLiteral("cannot run %1").arg(program);
        return false;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    *error = QStringLiteral("%1 failed: %2").arg(program, output.section(QLatin1Char('\n'), 0, 0));
    return false;
}

} // namespace

VynPackApp::VynPackApp(const VynPack& pack)
    : m_pack(pack)
{
    Q_INIT_RESOURCE(vynpacktemplates);
}

int VynPackApp::run(const QString& appFolder, const QString& outFolder, const QString& format) const
{
    const bool deb = format == QLatin1String("deb");
    if (!deb && format != QLatin1String("tar"))
        return fail(QStringLiteral("--format must be deb or tar, got %1").arg(format), 2);
    if (outFolder.isEmpty())
        return fail(QStringLiteral("-o OUTDIR is missing"), 2);
    QString error;
    const auto manifest = VynAppManifest::read(appFolder, &error);
    if (!manifest)
        return fail(error);
    const QString manifestPath = QDir(appFolder).filePath(QLatin1String(VynAppManifest::fileName));
    for (const QString& warning : manifest->warnings())
        std::fprintf(stderr, "vyn-pack: warning: %s: %s\n", manifestPath.toLocal8Bit().constData(),
                     warning.toLocal8Bit().constData());
    if (deb && manifest->maintainer().isEmpty())
        return fail(QStringLiteral("%1: a Debian package needs \"maintainer\" (Name <address>)")
                        .arg(manifestPath));
    const QTemporaryDir stage;
    if (!stage.isValid())
        return fail(QStringLiteral("cannot make a temporary folder"));
    const VynPackageTree tree(*manifest, appFolder, stage.path());
    if (!tree.check(&error) || !tree.makeBundleFolder(&error))
        return fail(error);
    const int packed = m_pack.packFolder(appFolder, tree.bundlePath(), {outFolder});
    if (packed != 0)
        return packed;
    if (!tree.write(&error) || (deb && !tree.writeControl(QStringLiteral(VYN_VERSION), &error)))
        return fail(error);
    if (!QDir().mkpath(outFolder))
        return fail(QStringLiteral("cannot make the folder %1").arg(outFolder));
    const QString name = manifest->command() + (deb ? QLatin1Char('_') : QLatin1Char('-'))
                         + manifest->version()
                         + (deb ? QStringLiteral("_all.deb") : QStringLiteral(".tar.gz"));
    const QString package = QDir(outFolder).filePath(name);
    if (!(deb ? buildDeb(stage.path(), package, &error) : buildTar(stage.path(), package, &error)))
        return fail(error);
    std::printf("%s\n", package.toLocal8Bit().constData());
    return 0;
}

bool VynPackApp::buildDeb(const QString& stage, const QString& package, QString* error) const
{
    return runTool(QStringLiteral("dpkg-deb"),
                   { QStringLiteral("--root-owner-group"), QStringLiteral("--build"), stage,
                     package },
                   error);
}

// The same tree as the Debian package installs, without its control folder, owned by root.
bool VynPackApp::buildTar(const QString& stage, const QString& package, QString* error) const
{
    return runTool(QStringLiteral("tar"),
                   { QStringLiteral("--create"), QStringLiteral("--gzip"),
                     QStringLiteral("--owner=0"), QStringLiteral("--group=0"),
                     QStringLiteral("--numeric-owner"), QStringLiteral("--sort=name"),
                     QStringLiteral("--file"), package, QStringLiteral("--directory"), stage,
                     QStringLiteral("usr") },
                   error);
}
