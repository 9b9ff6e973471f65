#pragma once

#include "vynprogress.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <optional>

// Message digests as text. Algorithms are chosen by code: 0 MD4, 1 MD5, 2 SHA-1, 3-6 SHA-224,
// SHA-256, SHA-384 and SHA-512, 7-10 Keccak of the same four sizes from 224 bits, 11-14 SHA-3 of
// those sizes (the values that QCryptographicHash::Algorithm had in Qt 5; no other code names an
// algorithm); the text is Base64 for the format "base64" exactly and lowercase hexadecimal for
// every other format. Given a progress, a digest reports the bytes digested and gives the null
// string once it is cancelled.
class VynDigest
{
public:
    static std::optional<QCryptographicHash::Algorithm> algorithmForCode(int code);

    // The digest of `bytes` as text; the null string for a code that names no algorithm.
    static QString hash(const QByteArray& bytes, int code, const QString& format,
                        VynProgress* progress = nullptr);

    // The MD5 digest of a regular file's contents in hexadecimal, read in chunks so that memory
    // use does not grow with the file: its first st_size bytes, or for a file that tells no size,
    // all of it up to VynFileContents::maximumReadSize. The null string when the file cannot be
    // opened, a read fails or a file without a size holds more, and for directories, pipes,
    // devices and sockets, which are not opened. The null string too when the file changed while it
    // was read: its size, its modification time, or the file that the path names.
    static QString fileMd5(const QString& path, VynProgress* progress = nullptr);

private:
    static QString encode(const QByteArray& digest, const QString& format);
};
