#include "vynapicrypto.h"

#include "vynapiio.h"
#include "vyndigest.h"

QString VynApiCrypto::calculateHash(const QVariant& data, int type, const QString& format)
{
    return VynDigest::hash(VynApiIO::instance()->dataToBytes(data), type, format);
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
    return VynDigest::fileMd5(VynApiIO::instance()->canonicalizePath(path));
}
