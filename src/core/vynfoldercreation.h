#pragma once

#include <QString>

// Why a folder could not be created, for a message: what stands in the way on the path to it.
class VynFolderCreation
{
public:
    // The reason `path` and its missing parents could not be created: a file where a folder
    // belongs, or why the deepest folder that exists takes no new entries (a read-only file system,
    // no permission).
    static QString failureReason(const QString& path);
    // The first folder on the way to `path` that does not exist: `path` itself or one of its
    // parents; empty when `path` exists.
    static QString firstMissing(const QString& path);
};
