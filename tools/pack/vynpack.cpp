#include "vynpack.h"

#include "vynbundlewriter.h"
#include "vyncheckerprocess.h"
#include "vynresource.h"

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

struct FolderContents
{
    QStringList files;  // relative to the folder, sorted
    qint64 size = 0;
    QString unreadable; // the first entry that cannot be read, if any
};

FolderContents scanFolder(const QDir& root)
{
    FolderContents contents;
    QDirIterator it(root.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const bool readable = info.isDir() ? info.isReadable() && info.isExecutable()
                                           : QFile(path).open(QIODevice::ReadOnly);
        if (!readable) {
            contents.unreadable = path;
            return contents;
        }
        if (!info.isDir()) {
            contents.files << root.relativeFilePath(path);
            contents.size += info.size();
        }
    }
    contents.files.sort();
    return contents;
}

// A resource collection file naming every file by its absolute path under its relative alias.
bool writeCollection(const QDir& root, const QStringList& files, const QString& qrcPath)
{
    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&qrc);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("/"));
    for (const QString& file : files) {
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("alias"), file);
        xml.writeCharacters(root.absoluteFilePath(file));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return !xml.hasError() && qrc.error() == QFileDevice::NoError;
}

QString runRcc(const QString& qrcPath, const QString& rccPath)
{
    QProcess rcc;
    rcc.start(QStringLiteral(VYN_RCC_EXECUTABLE),
              { QStringLiteral("--binary"), QStringLiteral("--output"), rccPath, qrcPath });
    if (!rcc.waitForStarted(-1))
        return QStringLiteral("cannot run %1").arg(QStringLiteral(VYN_RCC_EXECUTABLE));
    rcc.waitForFinished(-1);
    if (rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(rcc.readAllStandardError()).trimmed();
        return QStringLiteral("rcc failed: %1").arg(output.section(QLatin1Char('\n'), 0, 0));
    }
    return QString();
}

} // namespace

VynPack::VynPack(const QString& keyDir, bool check)
    : m_keyDir(keyDir)
    , m_check(check)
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
        "  vyn-pack list BUNDLE            list a bundle's files"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
                                    QStringLiteral("The bundle to write."), QStringLiteral("OUT"));
    const QCommandLineOption rcc(QStringLiteral("rcc"), QStringLiteral("A resource file to wrap."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption keys(QStringLiteral("keys"),
                                  QStringLiteral("The key set (default: the build's)."),
                                  QStringLiteral("DIR"), QStringLiteral(VYN_DEFAULT_KEY_DIR));
    const QCommandLineOption noCheck(QStringLiteral("no-check"),
                                     QStringLiteral("Pack without checking the scripts."));
    parser.addOptions({ output, rcc, keys, noCheck });
    parser.addPositionalArgument(QStringLiteral("SRC_DIR"), QStringLiteral("The folder to pack."));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "vyn-pack: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const VynPack pack(parser.value(keys), !parser.isSet(noCheck));
    const QStringList args = parser.positionalArguments();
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

std::optional<VynKeySet> VynPack::keys() const
{
    QString error;
    auto keySet = VynKeySet::read(m_keyDir, &error);
    if (!keySet)
        note(error);
    return keySet;
}

int VynPack::packFolder(const QString& folder, const QString& bundle) const
{
    const QFileInfo info(folder);
    if (!info.exists())
        return fail(QStringLiteral("no such folder: %1").arg(folder));
    if (!info.isDir())
        return fail(QStringLiteral("not a folder: %1").arg(folder));
    const QDir root(info.absoluteFilePath());
    const FolderContents contents = scanFolder(root);
    if (!contents.unreadable.isEmpty())
        return fail(QStringLiteral("cannot read %1").arg(contents.unreadable));
    if (m_check && !scriptsCompile(folder))
        return 1;
    const auto keySet = keys();
    if (!keySet)
        return 1;
    const QTemporaryDir temp;
    const QString qrcPath = temp.filePath(QStringLiteral("bundle.qrc"));
    const QString rccPath = temp.filePath(QStringLiteral("bundle.rcc"));
    if (!temp.isValid() || !writeCollection(root, contents.files, qrcPath))
        return fail(QStringLiteral("cannot write a temporary file"));
    if (contents.size >= progressThreshold)
        note(QStringLiteral("compiling %1 files (%2)").arg(contents.files.size())
                 .arg(megabytes(contents.size)));
    const QString rccError = runRcc(qrcPath, rccPath);
    if (!rccError.isEmpty())
        return fail(rccError);
    return writeBundle(*keySet, rccPath, bundle) ? 0 : 1;
}

bool VynPack::scriptsCompile(const QString& folder) const
{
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
}

int VynPack::wrapResourceFile(const QString& rccFile, const QString& bundle) const
{
    QFile file(rccFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(rccFile));
    if (file.read(4) != "qres")
        return fail(QStringLiteral("%1 is not a Qt binary resource file").arg(rccFile));
    file.close();
    const auto keySet = keys();
    return keySet && writeBundle(*keySet, rccFile, bundle) ? 0 : 1;
}

bool VynPack::writeBundle(const VynKeySet& keySet, const QString& rccFile,
                          const QString& bundle) const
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
                                                    : VynBundleWriter::Progress())) {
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
    const auto keySet = keys();
    if (!keySet)
        return 1;
    VynResource::Failure failure = VynResource::Failure::None;
    const auto plaintext = VynResource::decrypt(file.readAll(), keySet->bundleKey(), &failure);
    if (failure == VynResource::Failure::OtherKeySet)
        return fail(QStringLiteral("%1 does not decrypt with the key set in %2: it was made with "
                                   "another key set").arg(bundle, m_keyDir));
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
        sizes.insert(path.mid(base.size()), it.fileInfo().size());
    }
    QResource::unregisterResource(data, root);
    for (auto file = sizes.cbegin(); file != sizes.cend(); ++file)
        std::printf("%lld\t%s\n", file.value(), file.key().toLocal8Bit().constData());
    return 0;
}

int VynPack::keygen(const QString& dir) const
{
    QString error;
    return VynKeySet::generate(dir, &error) ? 0 : fail(error);
}
