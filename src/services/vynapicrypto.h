#pragma once

#include "vynscriptobject.h"

#include <QCryptographicHash>
#include <QVariant>

// The crypto service `Vyn.crypto`: message digests of script data and the MD5 digest of a file.
// Digests come back as lowercase hexadecimal, or as Base64 for the format "base64" exactly.
// Each document that has `Vyn` has one of its own.
class VynApiCrypto : public VynScriptObject
{
    Q_OBJECT

public:
    explicit VynApiCrypto(QObject* parent)
        : VynScriptObject(parent)
    {
    }

public slots:
    // `type` is a QCryptographicHash::Algorithm value, declared as int because the script bridge
    // hands numbers to int parameters but not to enumerations. The null string for a code that
    // names no algorithm and for an array-like object too long to convert.
    QString calculateHash(const QVariant& data, int type = QCryptographicHash::Md5,
                          const QString& format = QStringLiteral("hex"));
    QString md5Hash(const QVariant& data, const QString& format = QStringLiteral("hex"));
    QString sha1Hash(const QVariant& data, const QString& format = QStringLiteral("hex"));
    // A "-/" path lies in the user data directory; the null string when the file cannot be read
    // or is no regular file.
    QString fileMd5Sum(const QString& path);
};
