#pragma once

#include <QtGlobal>

// Checks a Qt binary resource file before the resource system reads it in place. The resource
// system trusts every offset in the file; a bundle that decrypts but holds a damaged file (the
// bundle format has no checksum) would make it read outside the buffer, or list a loop forever. The
// check walks the whole tree once: header, every node, name and data block inside the file, every
// name one path segment, every child after its one parent.
class VynResourceTree
{
public:
    static bool isSound(const char* data, qint64 size);
};
