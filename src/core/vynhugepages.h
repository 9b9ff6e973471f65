#pragma once

#include <QByteArray>

// Transparent huge pages for a large buffer that is about to be filled: a 2 MiB page takes one
// page fault where 4 KiB pages take 512, and freeing the buffer unmaps far fewer entries.
class VynHugePages
{
public:
    // Asks the kernel to back the 2 MiB-aligned interior of `buffer` with huge pages. A hint
    // only: where the kernel has none to give, the buffer keeps ordinary pages.
    static void advise(QByteArray& buffer);
};
