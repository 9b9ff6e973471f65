#pragma once

#include "vynfiledescriptor.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file that replaces another, made in the directory `directoryFd`: unnamed (O_TMPFILE) where
// the file system can make such a file, so that a process killed while writing leaves nothing,
// and given a name only when it is moved into place; otherwise a hidden file with a name of ours
// (".vyn-write-BOOT-NAMESPACE-PID-RANDOM"), removed again unless it is kept, and by a later write,
// should the process be killed (removeStale).
class VynTemporaryFile
{
public:
    VynTemporaryFile(int directoryFd, mode_t mode);
    ~VynTemporaryFile();
    VynTemporaryFile(const VynTemporaryFile&) = delete;
    VynTemporaryFile& operator=(const VynTemporaryFile&) = delete;

    int fd() const { return m_fd.get(); }
    bool isOpen() const { return m_fd.isOpen(); }

    // Takes the owner, group, permissions and extended attributes (the access control list among
    // them) of the file at `path`, which `target` describes; false when any of them cannot be
    // given to it.
    bool takeWhatItReplaces(const QByteArray& path, const struct stat& target) const;

    // Moves the file into place as `name` of its directory, replacing what is there.
    bool renameTo(const QByteArray& name);

    // Removes the temporary files that killed writers left in the directory: files of our name
    // that belong to this user and whose process is gone, or, made in another boot or process
    // namespace, have not changed for a day. The number removed.
    static int removeStale(int directoryFd);
    static int removeStale(const QString& folder);
    // removeStale, once a run for each directory.
    static void removeStaleOnce(int directoryFd);

private:
    // Links the unnamed file into the directory under a name of ours, for the rename.
    bool giveName();

    int m_directoryFd;
    QByteArray m_name;  // empty while the file has none
    VynFileDescriptor m_fd;
    bool m_kept = false;
};
