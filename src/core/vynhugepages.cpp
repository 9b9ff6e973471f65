#include "vynhugepages.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

void VynHugePages::advise(QByteArray& buffer)
{
#ifdef Q_OS_LINUX
    constexpr quintptr pageSize = 2 * 1024 * 1024;
    const auto begin = reinterpret_cast<quintptr>(buffer.data());
    const quintptr first = (begin + pageSize - 1) & ~(pageSize - 1);
    const quintptr end = (begin + quintptr(buffer.size())) & ~(pageSize - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(buffer)
#endif
}
