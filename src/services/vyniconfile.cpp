#include "vyniconfile.h"

#include "vynurlrules.h"

#include <QImageReader>

std::optional<QString> VynIconFile::readablePath(const QString& path, const QUrl& page,
                                                 QString* why)
{
    const std::optional<QString> file = VynUrlRules::filePathFor(path, page);
    if (!file) {
        *why = QStringLiteral("it names no file of the bundles or of this computer");
        return std::nullopt;
    }
    QImageReader reader(*file);
    if (!reader.canRead()) {
        *why = QStringLiteral("%1: %2").arg(*file, reader.errorString());
        return std::nullopt;
    }
    return file;
}

std::optional<QString> VynIconFile::pathFor(const char* call, const QString& path,
                                            const QUrl& page)
{
    QString why;
    const std::optional<QString> file = readablePath(path, page, &why);
    if (!file)
        qDebug("%s: cannot use the icon \"%s\": %s", call, path.toLocal8Bit().constData(),
               why.toLocal8Bit().constData());
    return file;
}

std::optional<QIcon> VynIconFile::iconFor(const char* call, const QString& path, const QUrl& page)
{
    const std::optional<QString> file = pathFor(call, path, page);
    return file ? std::optional<QIcon>(QIcon(*file)) : std::nullopt;
}
