#pragma once

#include <QString>

class QFileInfo;

// Removes a file, a link or a whole directory tree. Links are removed themselves and never
// followed, at the top as well as inside the tree, so nothing outside the tree is touched. A
// directory's entries go in a fixed order (subdirectories first, then the other entries, each
// group by name); the first entry that cannot be removed stops the deletion, leaving that entry,
// everything after it and the directory itself in place.
class VynDeletion
{
public:
    // True when the path is gone afterwards; false when nothing existed there (a link counts by
    // what it points to) or a removal failed.
    static bool removePath(const QString& path);

private:
    static bool removeEntry(const QFileInfo& entry);
    static bool removeDirectory(const QString& path);
};
