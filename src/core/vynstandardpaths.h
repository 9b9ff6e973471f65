#pragma once

#include <QString>

// The per-user directories that script asks for. Every answer is asked of the platform anew and
// ends in "/", so that script can append a file name directly.
class VynStandardPaths
{
public:
    static QString tempPath();
    // Created for its owner alone (mode 0700), with missing parents, when it does not exist. When it
    // cannot be (no home folder, a read-only file system), or when it exists but is not the user's
    // own (VynPrivateFolder::refusal), a private temporary folder stands in for the rest of the
    // process, and one line on the debug channel says so; nothing is created at the file system's
    // root.
    static QString userDataPath();
    // Where pages keep their local storage: the runtime's own folder storageFolderName in the data
    // folder, for its owner alone (mode 0700), apart from the files that script writes there. When
    // it is made, the storage files that earlier versions kept in the data folder itself move into
    // it. Empty, after one line that says why, when it cannot be had: storage then stays in memory.
    static QString localStoragePath();
    // From now on localStoragePath is empty, for the rest of the process: another process holds
    // the data folder (VynDataFolderInstance), and its storage files are not to be shared.
    static void keepStorageInMemory();
    static const char* const storageFolderName;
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
