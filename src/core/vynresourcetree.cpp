#include "vynresourcetree.h"

#include <QtEndian>

#include <vector>

namespace {

constexpr char magic[] = {'q', 'r', 'e', 's'};
constexpr quint16 directoryFlag = 0x02;

// The file, read with bounds: every read outside it fails the check.
class Reader
{
public:
    Reader(const char* data, qint64 size)
        : m_data(reinterpret_cast<const uchar*>(data))
        , m_size(size)
    {
    }

    bool fits(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    quint32 u32(qint64 offset) const { return qFromBigEndian<quint32>(m_data + offset); }
    quint16 u16(qint64 offset) const { return qFromBigEndian<quint16>(m_data + offset); }
    bool hasMagic() const { return fits(0, 4) && std::equal(magic, magic + 4, m_data); }

private:
    const uchar* m_data;
    qint64 m_size;
};

struct Layout
{
    qint64 tree;
    qint64 data;
    qint64 names;
    qint64 nodeSize;
    qint64 nodeCount;  // nodes that fit between the tree offset and the end of the file
};

// A name of one path segment: not empty, no "." or "..", no slash and no zero character. Other
// names make paths that lead back up the tree, so that listing it recursively never ends.
bool nameIsSound(const Reader& file, const Layout& layout, quint32 offset)
{
    const qint64 at = layout.names + offset;
    if (!file.fits(at, 6))
        return false;
    const qint64 length = file.u16(at);
    if (length == 0 || !file.fits(at + 6, 2 * length))
        return false;
    int dots = 0;
    for (qint64 i = 0; i < length; ++i) {
        const quint16 c = file.u16(at + 6 + 2 * i);
        if (c == '/' || c == 0)
            return false;
        dots += c == '.' ? 1 : 0;
    }
    return !(dots == length && length <= 2);
}

bool dataFits(const Reader& file, const Layout& layout, quint32 offset)
{
    const qint64 at = layout.data + offset;
    return file.fits(at, 4) && file.fits(at + 4, file.u32(at));
}

// Visits every node reachable from the root. Children must come after their parent and belong to
// no other, as the resource compiler writes them, so that no chain of children can loop. The root
// must be a directory: the resource system reads its children without looking at its flags.
bool treeIsSound(const Reader& file, const Layout& layout)
{
    if (!(file.u16(layout.tree + 4) & directoryFlag))
        return false;
    std::vector<bool> visited(size_t(layout.nodeCount), false);
    std::vector<qint64> pending{0};
    while (!pending.empty()) {
        const qint64 node = pending.back();
        pending.pop_back();
        // A node with two parents would make the tree's paths grow exponentially with its depth.
        if (visited[size_t(node)])
            return false;
        visited[size_t(node)] = true;
        const qint64 at = layout.tree + node * layout.nodeSize;
        if (node != 0 && !nameIsSound(file, layout, file.u32(at)))
            return false;
        if (!(file.u16(at + 4) & directoryFlag)) {
            if (!dataFits(file, layout, file.u32(at + 10)))
                return false;
            continue;
        }
        const qint64 count = file.u32(at + 6);
        const qint64 first = file.u32(at + 10);
        if (first <= node || count > layout.nodeCount || first + count > layout.nodeCount)
            return false;
        for (qint64 child = first; child < first + count; ++child)
            pending.push_back(child);
    }
    return true;
}

}  // namespace

bool VynResourceTree::isSound(const char* data, qint64 size)
{
    const Reader file(data, size);
    if (!file.hasMagic() || !file.fits(0, 20))
        return false;
    const quint32 version = file.u32(4);
    if (version < 1 || version > 3 || (version >= 3 && !file.fits(0, 24)))
        return false;
    Layout layout{file.u32(8), file.u32(12), file.u32(16), version >= 2 ? 22 : 14, 0};
    if (!file.fits(layout.tree, layout.nodeSize) || !file.fits(layout.data, 0)
        || !file.fits(layout.names, 0))
        return false;
    layout.nodeCount = (size - layout.tree) / layout.nodeSize;
    return treeIsSound(file, layout);
}
