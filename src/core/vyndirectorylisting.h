#pragma once

#include <QDir>
#include <QStringList>

// Directory listings for script: the entry filter that the listing options choose, and the names
// of a directory's entries in case-sensitive name order (capitals first).
class VynDirectoryListing
{
public:
    struct Options
    {
        bool files = false;
        bool directories = false;  // takes precedence over files, and leaves links out
        bool hidden = false;
        bool system = false;
    };

    static QDir::Filters filterFor(const Options& options);

    // The entry names (never full paths); empty when the path is no directory (links followed).
    static QStringList names(const QString& path, QDir::Filters filter);
};
