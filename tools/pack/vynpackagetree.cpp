#include "vynpackagetree.h"

#include "vynpackagedescription.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

const int hicolorSizes[] = { 16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512 };
const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions executable =
    QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// Width and height from a PNG file's header chunk; nothing when it is no PNG file.
std::optional<QSize> pngSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !header.startsWith("\x89PNG\r\n\x1a\n")
        || header.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    return QSize(int(qFromBigEndian<quint32>(bytes + 16)),
                 int(qFromBigEndian<quint32>(bytes + 20)));
}

// gzip -9n: the best compression and no time stamp, as Debian packages want their documents.
std::optional<QByteArray> gzip(const QByteArray& data)
{
    QProcess process;
    process.start(QStringLiteral("gzip"), { QStringLiteral("-9n"), QStringLiteral("-c") });
    if (!process.waitForStarted(-1))
        return std::nullopt;
    process.write(data);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The time of the changelog entry: $SOURCE_DATE_EPOCH when set, for reproducible packages.
QDateTime packagingTime()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : QDateTime::currentDateTimeUtc();
}

// A desktop entry value with its backslashes escaped; the manifest allows no control characters.
QString desktopValue(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return text;
}

// Text for a manual page: backslashes, hyphens and double quotes as roff wants them.
QString roff(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    text.replace(QLatin1Char('-'), QLatin1String("\\-"));
    text.replace(QLatin1Char('"'), QLatin1String("\\(dq"));
    return text;
}

QString templateText(const char* name)
{
    QFile file(QLatin1String(":/vyn-pack/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString docFolder(const QString& command)
{
    return QStringLiteral("usr/share/doc/") + command;
}

} // namespace

VynPackageTree::VynPackageTree(const VynAppManifest& manifest, const QString& appFolder,
                               const QString& root)
    : m_manifest(manifest)
    , m_app(appFolder)
    , m_root(root)
{
}

bool VynPackageTree::check(QString* error) const
{
    if (!QFileInfo(m_app.filePath(m_manifest.entry())).isFile()) {
        *error = QStringLiteral("the entry point %1 is not a file in %2")
                     .arg(m_manifest.entry(), m_app.path());
        return false;
    }
    if (m_manifest.icon().isEmpty())
        return true;
    if (!QFileInfo(m_app.filePath(m_manifest.icon())).isFile()) {
        *error = QStringLiteral("the icon %1 is not a file in %2")
                     .arg(m_manifest.icon(), m_app.path());
        return false;
    }
    return !iconFolder(error).isEmpty();
}

QString VynPackageTree::iconFolder(QString* error) const
{
    const QString base = QStringLiteral("usr/share/icons/hicolor/");
    if (m_manifest.icon().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return base + QStringLiteral("scalable/apps");
    const auto size = pngSize(m_app.filePath(m_manifest.icon()));
    if (!size) {
        *error = QStringLiteral("the icon %1 is not a PNG file").arg(m_manifest.icon());
        return QString();
    }
    if (size->width() != size->height()
        || std::find(std::begin(hicolorSizes), std::end(hicolorSizes), size->width())
               == std::end(hicolorSizes)) {
        *error = QStringLiteral("the icon %1 is %2x%3 pixels; give a square PNG of 16, 22, 24, 32, "
                                "36, 48, 64, 72, 96, 128, 192, 256 or 512 pixels, or an SVG")
                     .arg(m_manifest.icon())
                     .arg(size->width())
                     .arg(size->height());
        return QString();
    }
    return base + QStringLiteral("%1x%1/apps").arg(size->width());
}

QString VynPackageTree::bundlePath() const
{
    const QString command = m_manifest.command();
    return m_root.filePath(QStringLiteral("usr/share/%1/%1.vynb").arg(command));
}

bool VynPackageTree::makeBundleFolder(QString* error) const
{
    return makeFolder(m_root.relativeFilePath(QFileInfo(bundlePath()).path()), error);
}

bool VynPackageTree::makeFolder(const QString& relativePath, QString* error) const
{
    QString path;
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        path = path.isEmpty() ? part : path + QLatin1Char('/') + part;
        const QString absolute = m_root.filePath(path);
        if (!QFileInfo(absolute).isDir() && !m_root.mkdir(path)) {
            *error = QStringLiteral("cannot make the folder %1").arg(absolute);
            return false;
        }
        QFile::setPermissions(absolute, readable | executable);
    }
    return true;
}

bool VynPackageTree::writeFile(const QString& relativePath, const QByteArray& content,
                               QString* error, QFileDevice::Permissions extra) const
{
    if (!makeFolder(QFileInfo(relativePath).path(), error))
        return false;
    QFile file(m_root.filePath(relativePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size() || !file.setPermissions(readable | extra)) {
        *error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}

bool VynPackageTree::write(QString* error) const
{
    const QString command = m_manifest.command();
    const auto changelogGz = gzip(changelog());
    const auto manualGz = gzip(manualPage());
    if (!changelogGz || !manualGz) {
        *error = QStringLiteral("cannot compress the changelog and the manual page with gzip");
        return false;
    }
    if (!QFile::setPermissions(bundlePath(), readable)
        || !QFile::setPermissions(m_root.path(), readable | executable)) {
        *error = QStringLiteral("cannot set the permissions in %1").arg(m_root.path());
        return false;
    }
    return writeFile(QStringLiteral("usr/bin/") + command, launcher(m_manifest), error, executable)
           && writeFile(QStringLiteral("usr/share/%1/settings.json").arg(command), settingsJson(),
                        error)
           && writeFile(QStringLiteral("usr/share/applications/%1.desktop").arg(m_manifest.id()),
                        desktopEntry(m_manifest), error)
           && copyIcon(error)
           && writeFile(docFolder(command) + QStringLiteral("/copyright"), copyright(), error)
           && writeFile(docFolder(command) + QStringLiteral("/changelog.gz"), *changelogGz, error)
           && writeFile(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(command), *manualGz,
                        error);
}

bool VynPackageTree::copyIcon(QString* error) const
{
    if (m_manifest.icon().isEmpty())
        return true;
    const QString folder = iconFolder(error);
    QFile icon(m_app.filePath(m_manifest.icon()));
    if (folder.isEmpty())
        return false;
    if (!icon.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(icon.fileName());
        return false;
    }
    const QString suffix = QFileInfo(m_manifest.icon()).suffix().toLower();
    return writeFile(folder + QLatin1Char('/') + m_manifest.id() + QLatin1Char('.') + suffix,
                     icon.readAll(), error);
}

QByteArray VynPackageTree::launcher(const VynAppManifest& manifest)
{
    // The schemes as the alternatives of a shell pattern; a manifest's schemes hold no pattern
    // characters. Without schemes the pattern matches nothing.
    QStringList patterns;
    for (const QString& scheme : manifest.urlSchemes())
        patterns << scheme + QStringLiteral(":*");
    return templateText("launcher.sh")
        .replace(QStringLiteral("@COMMAND@"), manifest.command())
        .replace(QStringLiteral("@SCHEMES@"), patterns.isEmpty() ? QStringLiteral("\"\"")
                                                                  : patterns.join(QLatin1Char('|')))
        .toUtf8();
}

QByteArray VynPackageTree::manualPage() const
{
    return templateText("launcher.1")
        .replace(QStringLiteral("@COMMAND@"), roff(m_manifest.command()))
        .replace(QStringLiteral("@NAME@"), roff(m_manifest.name()))
        .replace(QStringLiteral("@VERSION@"), roff(m_manifest.version()))
        .toUtf8();
}

// The manifest's launch settings and the bundle, named relative to the settings file, as the host
// reads it.
QByteArray VynPackageTree::settingsJson() const
{
    QVariantMap settings = m_manifest.bundleLaunchSettings();
    settings.insert(QStringLiteral("vynResources"),
                    QVariantList{ QFileInfo(bundlePath()).fileName() });
    return QJsonDocument(QJsonObject::fromVariantMap(settings)).toJson();
}

QByteArray VynPackageTree::desktopEntry(const VynAppManifest& manifest)
{
    QStringList lines{ QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                       QStringLiteral("Name=") + desktopValue(manifest.name()) };
    if (!manifest.description().isEmpty())
        lines << QStringLiteral("Comment=") + desktopValue(manifest.description());
    // With URL schemes the desktop hands over URLs, files among them as file: URLs.
    lines << QStringLiteral("Exec=%1 %2")
                 .arg(manifest.command(), manifest.urlSchemes().isEmpty() ? QStringLiteral("%F")
                                                                          : QStringLiteral("%U"));
    if (!manifest.icon().isEmpty())
        lines << QStringLiteral("Icon=") + manifest.id();
    lines << QStringLiteral("Terminal=false")
          << QStringLiteral("Categories=") + manifest.categories().join(QLatin1Char(';'))
                 + QLatin1Char(';');
    QStringList types = manifest.mimeTypes();
    for (const QString& scheme : manifest.urlSchemes())
        types << QStringLiteral("x-scheme-handler/") + scheme;
    if (!types.isEmpty())
        lines << QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';');
    lines << QStringLiteral("StartupWMClass=") + desktopValue(manifest.applicationName());
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QByteArray VynPackageTree::copyright() const
{
    const QString holder = m_manifest.organization();
    return QStringLiteral("Format: "
                          "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                          "Upstream-Name: %1\n"
                          "\n"
                          "Files: *\n"
                          "Copyright: %3 %2\n"
                          "License: unspecified\n"
                          " The application's manifest names no licence.\n")
        .arg(m_manifest.name(), holder, QString::number(packagingTime().date().year()))
        .toUtf8();
}

QByteArray VynPackageTree::changelog() const
{
    const QString who = m_manifest.maintainer().isEmpty() ? m_manifest.organization()
                                                          : m_manifest.maintainer();
    // An entry's lines as Debian's tools read them: "  * " and then "    " in front.
    QStringList entry = VynPackageDescription::wrap(
        QStringLiteral("%1 %2, packaged by vyn-pack.").arg(m_manifest.name(), m_manifest.version()),
        VynPackageDescription::maximumWidth - 4);
    for (int i = 0; i < entry.size(); ++i)
        entry[i].prepend(i == 0 ? QStringLiteral("  * ") : QStringLiteral("    "));
    return QStringLiteral("%1 (%2) unstable; urgency=medium\n"
                          "\n"
                          "%3\n"
                          "\n"
                          " -- %4  %5\n")
        .arg(m_manifest.command(), m_manifest.version(), entry.join(QLatin1Char('\n')), who,
             packagingTime().toString(Qt::RFC2822Date))
        .toUtf8();
}

qint64 VynPackageTree::installedKilobytes() const
{
    qint64 kilobytes = 0;
    QDirIterator it(m_root.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        kilobytes += it.fileInfo().isDir() ? 1 : (it.fileInfo().size() + 1023) / 1024;
    }
    return kilobytes;
}

bool VynPackageTree::writeControl(const QString& runtimeVersion, QString* error) const
{
    const qint64 size = installedKilobytes();
    const QString control = QStringLiteral("Package: %1\n"
                                           "Version: %2\n"
                                           "Architecture: all\n"
                                           "Maintainer: %3\n"
                                           "Installed-Size: %4\n"
                                           "Depends: vyn (>= %5)\n"
                                           "Section: misc\n"
                                           "Priority: optional\n"
                                           "Description: %6\n")
                                .arg(m_manifest.command(), m_manifest.version(),
                                     m_manifest.maintainer())
                                .arg(size)
                                .arg(runtimeVersion, VynPackageDescription::field(m_manifest));
    return writeFile(QStringLiteral("DEBIAN/control"), control.toUtf8(), error);
}
