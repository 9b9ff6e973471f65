#pragma once

#include <QByteArray>
#include <QString>

// Text that the system hands over as bytes, other than file names (VynFileName has a lossless
// rule of its own): command-line words and the C library's messages. On Unix it is UTF-8 whatever
// the locale says, as Qt 6 always reads it and Qt 5 did in UTF-8 and C locales (in a locale of
// another character set Qt 5 used that set); a byte that is no part of UTF-8 becomes U+FFFD. On
// Windows it is the system's code page, as the toolkit's local 8-bit text is there.
class VynLocalText
{
public:
    static QString fromBytes(const QByteArray& bytes);
};
