#pragma once

#include <QString>

// Folders that hold what the runtime keeps for one user: the data folder, and the runtime's own
// folders in it. Whoever else may change such a folder's entries can replace what pages store and
// read there, so the runtime only uses one that is the user's and that others cannot write to.
class VynPrivateFolder
{
public:
    // Creates the folder `path` for its owner alone (mode 0700), with missing parents as usual;
    // false when it cannot be made.
    static bool create(const QString& path);

    // Why the existing folder `path` is not to hold the user's data: it belongs to another user,
    // or its group or everyone may add, remove and rename entries in it. Empty when it may; others
    // that may only read it do not count, as the runtime's own files in it are the user's alone
    // whatever the folder allows. Links are followed: what counts is the folder they lead to.
    static QString refusal(const QString& path);

    // Makes the existing folder `path`, one of the runtime's own, the user's alone: refused as
    // above when it is not the user's or no folder, and given mode 0700 when it is another.
    static bool makeOwnerOnly(const QString& path, QString* why);
};
