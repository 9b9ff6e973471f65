#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file work of both floor programs (bench/floor, bench/floor-webengine), done the plainest way:
// what the runtime's closest calls do, without the runtime.
namespace VynFloorFiles {

// One read of the whole file into a buffer of its size; empty when it cannot be read.
QByteArray readWhole(const QString& path);

// The names in a folder but "." and "..": readdir and a sort; empty when it cannot be read.
QStringList sortedNames(const QString& path);

} // namespace VynFloorFiles
