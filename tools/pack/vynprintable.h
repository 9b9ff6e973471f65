#pragma once

#include <QByteArray>
#include <QString>

// Names as one line of output. A file name may hold line breaks and other control characters, so
// that printed as it is it could make up lines of its own; these come out escaped instead: "\\" for
// a backslash, "\n", "\r" and "\t", "\uXXXX" for the other control characters (C0, DEL, C1) and the
// line and paragraph separators, and "\xHH" for a byte that is not part of valid UTF-8.
class VynPrintable
{
public:
    static QString text(const QString& name);
    static QString bytes(const QByteArray& name);
    // True when `name` is valid UTF-8 as a whole.
    static bool isUtf8(const QByteArray& name);
};
