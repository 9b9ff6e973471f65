#pragma once

#include "vynappmanifest.h"

#include <QString>
#include <QStringList>

// The Description field of an application's Debian package, as Debian's tools want it: a synopsis
// of one line of at most 80 characters that neither begins with the package's name nor with an
// article (the manifest's description when it is such a line, else one made of the name), and an
// extended description wrapped to lines of at most 80 characters, each after one space, with " ."
// between paragraphs.
class VynPackageDescription
{
public:
    static constexpr int maximumWidth = 80;

    // "SYNOPSIS\n EXTENDED…", the field's value without its name.
    static QString field(const VynAppManifest& manifest);
    static QString synopsis(const VynAppManifest& manifest);
    // `text` in lines of at most `width` characters, broken at spaces; a word longer than that
    // stands on a line of its own.
    static QStringList wrap(const QString& text, int width);

private:
    static bool fitsAsSynopsis(const QString& text, const QString& command);
};
