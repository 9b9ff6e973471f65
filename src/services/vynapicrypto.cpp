#include "vynapicrypto.h"

#include "vynbytes.h"
#include "vyndigest.h"
#include "vynstandardpaths.h"

QString VynApiCrypto::calculateHash(const QVariant& data, int type, const QString& format)
{
    // Data that has no byte form, or is too long to convert, has no digest, as an unknown
    // algorithm has none.
    const VynBytes::Conversion bytes = VynBytes::fromScriptValue(data);
    return bytes.ok() ? VynDigest::hash(bytes.bytes, type, format) : QString();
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
    return VynDigest::fileMd5(VynStandardPaths::canonicalizePath(path));
}
