#pragma once

#include <QString>

// Names that become one folder of a path by themselves, as the application's name and organisation
// name the data folder (~/.local/share/ORGANIZATION/NAME/).
class VynFolderName
{
public:
    // Why `name` cannot be such a folder: it holds "/" (or on Windows "\"), it is "." or "..", or
    // it holds a control character, which would also break the lines that show it. Empty when it
    // can; the empty name can, as it adds no folder at all.
    static QString problem(const QString& name);
};
