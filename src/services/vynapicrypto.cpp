#include "vynapicrypto.h"

#include "vynbytes.h"
#include "vyndigest.h"
#include "vynstandardpaths.h"

QString VynApiCrypto::calculateHash(const QVariant& data, int type, const QString& format)
{
    return VynDigest::hash(VynBytes::fromScriptValue(data).value_or(QByteArray()), type, format);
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
