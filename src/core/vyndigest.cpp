#include "vyndigest.h"

#include "vynfilecontents.h"
#include "vynfilename.h"

#include <QMetaEnum>

#include <cerrno>

#include <unistd.h>

static constexpr qint64 fileChunkSize = 1 << 20;

std::optional<QCryptographicHash::Algorithm> VynDigest::algorithmForCode(int code)
{
    if (!QMetaEnum::fromType<QCryptographicHash::Algorithm>().valueToKey(code))
        return std::nullopt;
    return static_cast<QCryptographicHash::Algorithm>(code);
}

QString VynDigest::hash(const QByteArray& bytes, int code, const QString& format)
{
    const std::optional<QCryptographicHash::Algorithm> algorithm = algorithmForCode(code);
    if (!algorithm)
        return QString();
    return encode(QCryptographicHash::hash(bytes, *algorithm), format);
}

QString VynDigest::fileMd5(const QString& path)
{
    if (VynFileName::isResource(path)) {
        const VynFileResult<QByteArray> contents = VynFileContents::readResource(path);
        return contents.ok() ? hash(contents.value(), QCryptographicHash::Md5, QStringLiteral("hex"))
                             : QString();
    }
    const VynFileResult<VynFileDescriptor> file = VynFileContents::openRegular(path);
    if (!file.ok())
        return QString();
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray chunk(fileChunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(file.value().get(), chunk.data(), size_t(chunk.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        md5.addData(chunk.constData(), int(read));
    }
    return encode(md5.result(), QStringLiteral("hex"));
}

QString VynDigest::encode(const QByteArray& digest, const QString& format)
{
    const QByteArray text = format == QLatin1String("base64") ? digest.toBase64() : digest.toHex();
    return QString::fromLatin1(text);
}
