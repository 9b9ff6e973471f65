#include "vynpack.h"

#include "vynbundledigest.h"
#include "vynbundlewriter.h"
#include "vyncheckerprocess.h"
#include "vynfoldercreation.h"
#include "vynpackapp.h"
#include "vynpacklocations.h"
#include "vynpacksource.h"
#include "vynprintable.h"
#include "vynresource.h"
#include "vynresourcetree.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>

namespace {

// From this input size on, the steps and the encryption progress are shown on stderr.
constexpr qint64 progressThreshold = 16 * 1024 * 1024;
const char* const listRoot = "/vyn-pack-list";

void note(const QString& message)
{
    std::fprintf(stderr, "vyn-pack: %s\n", message.toLocal8Bit().constData());
}

int fail(const QString& message)
{
    note(message);
    return 1;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

// How often a folder is packed again when a file changed while it was read.
constexpr int packAttempts = 3;

QString digestAlias()
{
    return VynBundleDigest::digestPath.join(QLatin1Char('/'));
}

// A resource collection file naming every file by the path it is read from under its alias, and
// the room for the digest, held by the file at `digestRoom`; the reason when it cannot be written.
QString writeCollection(const QList<VynPackSource::File>& files, const QString& digestRoom,
                        const QString& qrcPath)
{
    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(qrcPath, qrc.errorString());
    QXmlStreamWriter xml(&qrc);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("/"));
    const auto writeFile = [&xml](const QString& alias, const QString& path) {
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("alias"), alias);
        xml.writeCharacters(path);
        xml.writeEndElement();
    };
    for (const VynPackSource::File& file : files)
        writeFile(file.alias, file.path);
    writeFile(digestAlias(), digestRoom);
    xml.writeEndDocument();
    if (xml.hasError() || qrc.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write %1: %2").arg(qrcPath, qrc.errorString());
    return QString();
}

// The bundle's folder, created when missing; the reason when it cannot be.
QString prepareOutputFolder(const QString& bundle)
{
    const QString folder = QFileInfo(bundle).absolutePath();
    if (QDir().mkpath(folder))
        return QString();
    return QStringLiteral("cannot create the folder %1 for %2: %3")
        .arg(folder, bundle, VynFolderCreation::failureReason(folder));
}

// Checks a resource file before it is wrapped; the reason, naming the file as `what`, when it
// cannot be read or is not sound.
QString resourceFileProblem(const QString& rccFile, const QString& what)
{
    QFile file(rccFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(rccFile, file.errorString());
    if (file.size() == 0)
        return QStringLiteral("%1 is empty, not a Qt binary resource file").arg(what);
    const uchar* data = file.map(0, file.size());
    if (!data)
        return QStringLiteral("cannot read %1: %2").arg(rccFile, file.errorString());
    QString problem;
    const bool sound = VynResourceTree::isSound(reinterpret_cast<const char*>(data), file.size(),
                                                &problem);
    file.unmap(const_cast<uchar*>(data));
    return sound ? QString() : QStringLiteral("%1 is not a sound Qt binary resource file: %2")
                                   .arg(what, problem);
}

// rcc's options for a bundle that every runtime reads, whichever toolkit version's rcc writes it:
// format version 3, and zlib where it pays (Qt 5's default; Qt 6's rcc would choose zstd, which
// a Qt 5 runtime built without zstd cannot read). Both versions then write the same bytes.
QStringList rccArguments(const QString& qrcPath, const QString& rccPath, bool compress)
{
    return { QStringLiteral("--binary"), QStringLiteral("--format-version"), QStringLiteral("3"),
             QStringLiteral("--compress-algo"),
             compress ? QStringLiteral("zlib") : QStringLiteral("none"),
             QStringLiteral("--output"), rccPath, qrcPath };
}

// Writes `bytes` to a new file at `path`; the reason when that fails.
QString writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return QString();
}

// Puts the digest of the resource file at `rccPath` into it; the reason when that fails.
QString sealResourceFile(const QString& rccPath)
{
    QFile file(rccPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(rccPath, file.errorString());
    QByteArray contents = file.readAll();
    file.close();
    QString error;
    if (!VynBundleDigest::seal(contents, &error))
        return error;
    return writeWhole(rccPath, contents);
}

bool carriesSoundDigest(const QString& rccFile)
{
    QFile file(rccFile);
    const uchar* data = file.open(QIODevice::ReadOnly) && file.size() > 0
        ? file.map(0, file.size())
        : nullptr;
    return data
        && VynBundleDigest::check(reinterpret_cast<const char*>(data), file.size())
               == VynBundleDigest::Check::Sound;
}

QString runRcc(const QString& rccTool, const QString& qrcPath, const QString& rccPath,
               bool compress)
{
    QProcess rcc;
    rcc.start(rccTool, rccArguments(qrcPath, rccPath, compress));
    if (!rcc.waitForStarted(-1))
        return QStringLiteral("cannot run %1").arg(rccTool);
    rcc.waitForFinished(-1);
    if (rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(rcc.readAllStandardError()).trimmed();
        return QStringLiteral("rcc failed: %1").arg(output.section(QLatin1Char('\n'), 0, 0));
    }
    return QString();
}

} // namespace

VynPack::VynPack(const QString& keysOption, const Options& options)
    : m_keyDir(VynPackLocations::keyDirectory(keysOption, &m_keyDirError).value_or(QString()))
    , m_options(options)
{
}

int VynPack::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes encrypted resource bundles.\n"
        "  vyn-pack SRC_DIR -o OUT         pack a folder (its scripts checked first)\n"
        "  vyn-pack --rcc FILE.rcc -o OUT  wrap a Qt binary resource file\n"
        "  vyn-pack keygen DIR             write a new key set\n"
        "  vyn-pack list BUNDLE            list a bundle's files\n"
        "  vyn-pack app APPDIR -o OUTDIR [--format deb|tar]\n"
        "                                  package the application of APPDIR/vyn.json"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
                                    QStringLiteral("The bundle to write."), QStringLiteral("OUT"));
    const QCommandLineOption rcc(QStringLiteral("rcc"), QStringLiteral("A resource file to wrap."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption keys(
        QStringLiteral("keys"),
        QStringLiteral("The key set (default: $VYN_KEY_DIR, else %1).")
            .arg(VynPackLocations::installedKeyDirectory()),
        QStringLiteral("DIR"));
    const QCommandLineOption rccTool(
        QStringLiteral("rcc-tool"),
        QStringLiteral("The resource compiler (default: rcc beside vyn-pack, else the toolkit's)."),
        QStringLiteral("FILE"));
    const QCommandLineOption noCheck(QStringLiteral("no-check"),
                                     QStringLiteral("Pack without checking the scripts."));
    const QCommandLineOption followLinks(
        QStringLiteral("follow-links"),
        QStringLiteral("Pack what links out of the folder point to (refused without it)."));
    const QCommandLineOption hidden(
        QStringLiteral("hidden"),
        QStringLiteral("Pack hidden files and folders, whose names begin with \".\" (skipped "
                       "without it)."));
    const QCommandLineOption noCompress(QStringLiteral("no-compress"),
                                        QStringLiteral("Store the files uncompressed."));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("The package format of app: deb or tar."),
                                    QStringLiteral("FORMAT"), QStringLiteral("deb"));
    parser.addOptions(
        { output, rcc, keys, rccTool, noCheck, followLinks, hidden, noCompress, format });
    parser.addPositionalArgument(QStringLiteral("SRC_DIR"), QStringLiteral("The folder to pack."));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "vyn-pack: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    Options options;
    options.check = !parser.isSet(noCheck);
    options.compress = !parser.isSet(noCompress);
    options.source.followLinks = parser.isSet(followLinks);
    options.source.hidden = parser.isSet(hidden);
    options.rccTool = parser.value(rccTool);
    const VynPack pack(parser.value(keys), options);
    const QStringList args = parser.positionalArguments();
    if (args.size() == 2 && args.first() == QLatin1String("app"))
        return VynPackApp(pack).run(args.at(1), parser.value(output), parser.value(format));
    const QString bundle = parser.value(output);
    const bool needsOutput = parser.isSet(rcc) || args.size() == 1;
    if (needsOutput && bundle.isEmpty()) {
        std::fprintf(stderr, "vyn-pack: -o OUT is missing\n");
        return 2;
    }
    if (parser.isSet(rcc) && args.isEmpty())
        return pack.wrapResourceFile(parser.value(rcc), bundle);
    if (args.size() == 2 && args.first() == QLatin1String("keygen"))
        return pack.keygen(args.at(1));
    if (args.size() == 2 && args.first() == QLatin1String("list"))
        return pack.list(args.at(1));
    if (args.size() == 1 && !parser.isSet(rcc))
        return pack.packFolder(args.first(), bundle);
    std::fprintf(stderr, "vyn-pack: expected SRC_DIR -o OUT, --rcc FILE -o OUT, keygen DIR or "
                         "list BUNDLE (see --help)\n");
    return 2;
}

std::optional<VynKeySet> VynPack::writingTo(const QString& bundle) const
{
    auto keySet = keys(KeyUse::Writing);
    if (!keySet)
        return std::nullopt;
    const QString outputProblem = prepareOutputFolder(bundle);
    if (!outputProblem.isEmpty()) {
        note(outputProblem);
        return std::nullopt;
    }
    return keySet;
}

std::optional<VynKeySet> VynPack::keys(KeyUse use) const
{
    if (m_keyDir.isEmpty()) {
        note(m_keyDirError);
        return std::nullopt;
    }
    QString error;
    auto keySet = use == KeyUse::Writing ? VynKeySet::readForWriting(m_keyDir, &error)
                                         : VynKeySet::read(m_keyDir, &error);
    if (!keySet)
        note(error);
    return keySet;
}

int VynPack::packFolder(const QString& folder, const QString& bundle,
                        const QStringList& leftOut) const
{
    const QFileInfo info(folder);
    if (!info.exists())
        return fail(QStringLiteral("no such folder: %1").arg(folder));
    if (!info.isDir())
        return fail(QStringLiteral("not a folder: %1").arg(folder));
    VynPackSource::Options sourceOptions = m_options.source;
    sourceOptions.leftOut = leftOut;
    sourceOptions.leftOut << bundle;
    VynPackSource source(folder, sourceOptions);
    if (!source.scan())
        return fail(source.error());
    if (!contentsWillDo(source, folder))
        return 1;
    if (m_options.check && !scriptsCompile(folder))
        return 1;
    const auto keySet = writingTo(bundle);
    if (!keySet)
        return 1;
    const QTemporaryDir temp;
    if (!temp.isValid())
        return fail(QStringLiteral("cannot create a temporary folder: %1").arg(temp.errorString()));
    const QString rccPath = temp.filePath(QStringLiteral("bundle.rcc"));
    // A file that another program writes while the resource compiler reads it would be packed as
    // a mix of its versions: the folder is packed again until every file stayed as it was.
    QString changed;
    for (int attempt = 1; attempt <= packAttempts; ++attempt) {
        if (attempt > 1) {
            note(QStringLiteral("%1 changed while it was read; packing again")
                     .arg(VynPrintable::text(changed)));
            if (!source.scan())
                return fail(source.error());
        }
        const QString compileError = compile(source, folder, temp.path(), rccPath);
        if (!compileError.isEmpty())
            return fail(compileError);
        changed = source.changedFile();
        if (changed.isEmpty()) {
            if (!writeBundle(*keySet, rccPath, bundle, true))
                return 1;
            noteUnchecked(folder);
            return 0;
        }
    }
    return fail(QStringLiteral("cannot pack %1: it changed while it was read, %2 times in a row; "
                               "pack the folder when no program writes to it")
                    .arg(VynPrintable::text(changed))
                    .arg(packAttempts));
}

// False, said, for a folder with nothing to pack; notes for hidden entries left out and for a
// folder without an index page.
bool VynPack::contentsWillDo(const VynPackSource& source, const QString& folder) const
{
    const QStringList& hidden = source.skippedHidden();
    const QString skipped = QStringLiteral("skipped %1 hidden entries (%2); --hidden packs them")
                                .arg(hidden.size())
                                .arg(VynPrintable::text(hidden.mid(0, 3).join(QStringLiteral(", "))));
    if (source.files().isEmpty()) {
        fail(QStringLiteral("%1 holds no files to pack%2")
                 .arg(folder, hidden.isEmpty() ? QString() : QStringLiteral(": ") + skipped));
        return false;
    }
    if (!hidden.isEmpty())
        note(skipped);
    if (!source.hasIndexPage())
        note(QStringLiteral("warning: %1 has no index.html; the entry point must name another "
                            "page of the bundle").arg(folder));
    for (const QString& alias : source.leftOut())
        note(QStringLiteral("left out %1: it is this packing's own output")
                 .arg(VynPrintable::text(alias)));
    const auto reserved = std::find_if(source.files().cbegin(), source.files().cend(),
                                       [](const VynPackSource::File& file) {
                                           return file.alias == digestAlias()
                                               || file.alias.startsWith(
                                                   VynBundleDigest::digestPath.first()
                                                   + QLatin1Char('/'));
                                       });
    if (reserved != source.files().cend()) {
        fail(QStringLiteral("cannot pack %1: the folder %2 of a bundle is the runtime's own")
                 .arg(VynPrintable::text(reserved->path), VynBundleDigest::digestPath.first()));
        return false;
    }
    return true;
}

// The resource file of the folder's files at `rccPath`, checked as the runtime will check it; the
// reason when it cannot be made.
// The resource file of the folder's files at `rccPath`, checked as the runtime will check it and
// sealed with its digest; the reason when it cannot be made. `work` is a folder for the steps.
QString VynPack::compile(const VynPackSource& source, const QString& folder, const QString& work,
                         const QString& rccPath) const
{
    const QString digestRoom = work + QStringLiteral("/digest-room");
    const QString qrcPath = work + QStringLiteral("/bundle.qrc");
    QString error = writeWhole(digestRoom, VynBundleDigest::placeholder());
    if (error.isEmpty())
        error = writeCollection(source.files(), digestRoom, qrcPath);
    if (!error.isEmpty())
        return error;
    if (source.size() >= progressThreshold)
        note(QStringLiteral("compiling %1 files (%2)").arg(source.files().size())
                 .arg(megabytes(source.size())));
    QString toolError;
    const auto rccTool = VynPackLocations::rccTool(m_options.rccTool, &toolError);
    if (!rccTool)
        return toolError;
    const QString rccError = runRcc(*rccTool, qrcPath, rccPath, m_options.compress);
    if (!rccError.isEmpty())
        return rccError;
    const QString problem
        = resourceFileProblem(rccPath, QStringLiteral("the resource file made of %1").arg(folder));
    if (!problem.isEmpty())
        return problem + QStringLiteral(" (--no-compress stores the files as they are)");
    return sealResourceFile(rccPath);
}

bool VynPack::scriptsCompile(const QString& folder) const
{
#ifdef VYN_PACK_WITHOUT_CHECKER
    Q_UNUSED(folder)
    return true;
#else
    const int code = VynCheckerProcess::run({ folder });
    if (code == VynCheckerProcess::notStarted) {
        note(QStringLiteral("cannot run %1 to check the scripts; pack without the check with "
                            "--no-check").arg(VynCheckerProcess::path()));
        return false;
    }
    if (code != 0) {
        note(QStringLiteral("the scripts of %1 do not compile in the engine (see above); pack "
                            "anyway with --no-check").arg(folder));
        return false;
    }
    return true;
#endif
}

// A build without the checker packs what it cannot check, and says so once the bundle is written.
void VynPack::noteUnchecked(const QString& folder) const
{
#ifdef VYN_PACK_WITHOUT_CHECKER
    if (m_options.check)
        note(QStringLiteral("the scripts of %1 are not checked: this build has no script checker "
                            "(vyn check runs on QtWebKit)").arg(folder));
#else
    Q_UNUSED(folder)
#endif
}

int VynPack::wrapResourceFile(const QString& rccFile, const QString& bundle) const
{
    const QString problem = resourceFileProblem(rccFile, rccFile);
    if (!problem.isEmpty())
        return fail(problem);
    const auto keySet = writingTo(bundle);
    if (!keySet)
        return 1;
    // A resource file that carries a sound digest of its own (a packed bundle's, unwrapped) keeps it.
    return writeBundle(*keySet, rccFile, bundle, carriesSoundDigest(rccFile)) ? 0 : 1;
}

bool VynPack::writeBundle(const VynKeySet& keySet, const QString& rccFile, const QString& bundle,
                          bool carriesDigest) const
{
    const bool showProgress = QFileInfo(rccFile).size() >= progressThreshold;
    int shownPercent = 0;
    const auto progress = [&](qint64 done, qint64 total) {
        const int percent = int(done * 10 / total) * 10;
        if (percent > shownPercent) {
            shownPercent = percent;
            note(QStringLiteral("encrypting %1%").arg(percent));
        }
    };
    QString error;
    if (!VynBundleWriter(keySet).write(rccFile, bundle, &error,
                                       showProgress ? VynBundleWriter::Progress(progress)
                                                    : VynBundleWriter::Progress(),
                                       carriesDigest)) {
        note(error);
        return false;
    }
    return true;
}

int VynPack::list(const QString& bundle) const
{
    QFile file(bundle);
    if (!QFileInfo(bundle).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(bundle));
    const auto keySet = keys(KeyUse::Opening);
    if (!keySet)
        return 1;
    VynResource::Failure failure = VynResource::Failure::None;
    QString problem;
    const auto plaintext =
        VynResource::open(file.readAll(), keySet->bundleKey(), &failure, &problem);
    if (failure == VynResource::Failure::OtherKeySet)
        return fail(QStringLiteral("%1 does not decrypt with the key set in %2: it was made with "
                                   "another key set").arg(bundle, m_keyDir));
    if (!plaintext && !problem.isEmpty())
        return fail(QStringLiteral("%1 decrypts, but not to a sound Qt binary resource file: %2")
                        .arg(bundle, problem));
    if (failure == VynResource::Failure::Altered)
        return fail(QStringLiteral("%1 is %2").arg(bundle, VynResource::describe(failure)));
    if (!plaintext)
        return fail(QStringLiteral("%1 does not decrypt: %2")
                        .arg(bundle, VynResource::describe(failure)));
    const auto* data = reinterpret_cast<const uchar*>(plaintext->constData());
    const QString root = QString::fromLatin1(listRoot);
    if (!QResource::registerResource(data, root))
        return fail(QStringLiteral("%1 holds no Qt binary resource file").arg(bundle));
    const QString base = QLatin1Char(':') + root + QLatin1Char('/');
    QMap<QString, qint64> sizes;  // sorted by path
    QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString inside = path.mid(base.size());
        if (inside != digestAlias())
            sizes.insert(inside, it.fileInfo().size());
    }
    QResource::unregisterResource(data, root);
    for (auto file = sizes.cbegin(); file != sizes.cend(); ++file)
        std::printf("%lld\t%s\n", file.value(),
                    VynPrintable::text(file.key()).toLocal8Bit().constData());
    return 0;
}

int VynPack::keygen(const QString& dir) const
{
    QString error;
    return VynKeySet::generate(dir, &error) ? 0 : fail(error);
}
