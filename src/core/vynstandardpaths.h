#pragma once

#include <QString>

// The per-user directories that script asks for. Every answer is asked of the platform anew and
// ends in "/", so that script can append a file name directly.
class VynStandardPaths
{
public:
    static QString tempPath();
    // Created for its owner alone (mode 0700), with missing parents, when it does not exist. When it
    // cannot be (no home folder, a read-only file system), a private temporary folder stands in for
    // the rest of the process, and one line on the debug channel says so; nothing is created at the
    // file system's root.
    static QString userDataPath();
    static QString userDesktopPath();
    static QString userDocsPath();
    static QString userHomePath();

    // The path rule: a path that begins with "-/" lies in the user data directory; every other
    // path is returned as it is.
    static QString canonicalizePath(const QString& path);

    // The data directory for a platform location text; an empty location falls back to a hidden
    // directory named after the application in the home directory.
    static QString dataDirectoryFor(const QString& platformLocation);
};
