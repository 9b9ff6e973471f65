#pragma once

#include "vynprogress.h"

#include <QString>

// Removes a file, a link or a whole directory tree, walking the tree by open directories rather
// than by paths, so that what is removed is always inside the tree that was named:
// - Links are removed themselves and never followed, at the top (a trailing slash included) as
//   well as inside the tree; a directory that was swapped for a link during the walk is not
//   entered. The walk comes back up by "..", and stops when that is not the directory it came
//   down from (the one it left was moved out meanwhile).
// - The walk stays on the mount it started on: a directory inside the tree that is another file
//   system or a bind mount is not entered, and stops the deletion.
// - The root directory, under whatever name, a path whose last part is "." or "..", and a file of
//   the bundles (a path that begins with ":") are not removed at all.
// A directory's entries go in a fixed order (subdirectories and links to directories first, then
// the other entries, each group by name); the first entry that cannot be removed stops the
// deletion, leaving that entry, everything after it and the directory itself in place. Entries
// that are neither link, file nor directory (pipes, sockets, devices) are passed over, so their
// directory stays. The walk holds a few descriptors and no stack frames per level, so no depth of
// tree is too deep for it.
//
// Given a progress, a deletion reports the entries dealt with of those found so far (the number
// found grows as the walk enters directories), and a cancellation stops it before its next entry,
// with false, leaving what it had not reached.
class VynDeletion
{
public:
    // True when the path is gone afterwards; false when nothing existed there (a link counts by
    // what it points to), the path is refused, a removal failed or the deletion was cancelled.
    static bool removePath(const QString& path, VynProgress* progress = nullptr);
};
