#pragma once

#include "vyncall.h"
#include "vynscriptobject.h"

#include <QCryptographicHash>
#include <QVariant>

// The crypto service `Vyn.crypto`: message digests of script data and the MD5 digest of a file.
// Digests come back as lowercase hexadecimal, or as Base64 for the format "base64" exactly.
// Each document that has `Vyn` has one of its own. The digests of files and of large data have
// start slots beside them, which make calls (VynCall) that digest off the GUI thread, and of which
// the runtime's document script makes the promise forms named in "VynPromiseForms".
class VynApiCrypto : public VynScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("VynPromiseForms", "calculateHash fileMd5Sum")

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

    QObject* startCalculateHash(const QVariant& data, int type = QCryptographicHash::Md5,
                                const QString& format = QStringLiteral("hex"));
    QObject* startFileMd5Sum(const QString& path);

private:
    // The digests as the work they do: what each slot and the call of the same name share. The
    // data to digest may come in pieces, as the call's input "data".
    static VynCall::Work hashing(const QVariant& data, int type, const QString& format);
    static VynCall::Work fileHashing(const QString& path);
};
