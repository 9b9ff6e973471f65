#pragma once

#include <QByteArray>

// The extended attributes of files, an access control list among them (as the attribute
// "system.posix_acl_access"), for a file that replaces another.
class VynFileAttributes
{
public:
    // Gives the file at `fd` exactly the extended attributes of the file at `path`: those it got
    // on its own (an access control list inherited from its folder's default one) go, the others
    // are copied. False when any of that fails. A file system without attributes has none.
    static bool copy(const QByteArray& path, int fd);
};
