#pragma once

#include "vynprogress.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QStringList>

#include <optional>

// Directory listings for script: the entry filter that the listing options choose, and the names
// of a directory's entries in case-sensitive name order (capitals first). Names are text in the
// form VynFileName gives them, so that names that are not UTF-8 are listed too and can be handed
// back to every other file operation.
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

    // The entry names (never full paths), chosen by the flags Dirs, AllDirs, Files, NoSymLinks,
    // Hidden and System of `filter` as QDir chooses them ("." and ".." never); empty when the path
    // is no directory (links followed) or cannot be read. A folder that may be read but not
    // searched lists its names with what the listing says each is (a link there counts as one
    // whose target is not known). A path that begins with ":" lists a folder of the bundles. A
    // cancelled progress stops the listing, which then gives no names.
    static QStringList names(const QString& path, QDir::Filters filter,
                             const VynProgress* progress = nullptr);

    // The names of the entries of the open directory `directoryFd` as the system gives them, "."
    // and ".." left out; nothing when it cannot be read.
    static std::optional<QList<QByteArray>> entriesOf(int directoryFd);

private:
    struct Entry
    {
        QByteArray name;
        unsigned char type;  // the listing's DT_ type
    };
    static std::optional<QList<Entry>> typedEntriesOf(int directoryFd);
};
