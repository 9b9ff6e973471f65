#include "vynapicrypto.h"

#include "vynbytes.h"
#include "vyndigest.h"
#include "vynprogress.h"
#include "vynstandardpaths.h"

namespace {

const QString dataKey = QStringLiteral("data");

// A digest that gave nothing because it was cancelled.
VynCall::Outcome digestOutcome(const QString& digest, const VynProgress* progress)
{
    return {digest, digest.isNull() && progress && progress->isCancelled()};
}

}  // namespace

QString VynApiCrypto::calculateHash(const QVariant& data, int type, const QString& format)
{
    return hashing(data, type, format)({}, nullptr).result.toString();
}

QString VynApiCrypto::md5Hash(const QVariant& data, const QString& format)
{
    return calculateHash(data, QCryptographicHash::Md5, format);
}

QString VynApiCrypto::sha1Hash(const QVariant& data, const QString& format)
{
    return calculateHash(data, QCryptographicHash::Sha1, format);
}

QString VynApiCrypto::fileMd5Sum(const QString& path)
{
    return fileHashing(path)({}, nullptr).result.toString();
}

QObject* VynApiCrypto::startCalculateHash(const QVariant& data, int type, const QString& format)
{
    return new VynCall([data, type, format] { return hashing(data, type, format); }, *this);
}

QObject* VynApiCrypto::startFileMd5Sum(const QString& path)
{
    return new VynCall([path] { return fileHashing(path); }, *this);
}

VynCall::Work VynApiCrypto::hashing(const QVariant& data, int type, const QString& format)
{
    return [data, type, format](const QVariantMap& inputs, VynProgress* progress) {
        // Data that has no byte form, or is too long to convert, has no digest, as an unknown
        // algorithm has none.
        const VynBytes::Conversion bytes = VynBytes::fromScriptValue(inputs.value(dataKey, data));
        const QString digest =
            bytes.ok() ? VynDigest::hash(bytes.bytes, type, format, progress) : QString();
        return digestOutcome(digest, progress);
    };
}

VynCall::Work VynApiCrypto::fileHashing(const QString& path)
{
    const QString canonical = VynStandardPaths::canonicalizePath(path);
    return [canonical](const QVariantMap&, VynProgress* progress) {
        return digestOutcome(VynDigest::fileMd5(canonical, progress), progress);
    };
}
