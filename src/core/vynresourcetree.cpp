#include "vynresourcetree.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr char magic[] = {'q', 'r', 'e', 's'};

// Node flags, and the header's flags from version 3 on (which compressions the file uses).
constexpr quint16 zlibFlag = 0x01;
constexpr quint16 directoryFlag = 0x02;
constexpr quint16 zstdFlag = 0x04;
constexpr quint32 knownHeaderFlags = zlibFlag | zstdFlag;

// A zstd frame: magic number, then the frame header descriptor.
constexpr quint32 zstdMagic = 0xFD2FB528;
constexpr int zstdReservedBit = 0x08;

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
    quint8 u8(qint64 offset) const { return m_data[offset]; }
    // `width` bytes (at most 8) in little-endian order, as zstd writes its numbers.
    quint64 little(qint64 offset, int width) const
    {
        quint64 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | m_data[offset + i];
        return value;
    }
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

// The content size that a zstd frame of `length` bytes at `at` declares, or -1 when it is no frame
// or declares none.
qint64 zstdContentSize(const Reader& file, qint64 at, qint64 length)
{
    if (length < 5 || file.little(at, 4) != zstdMagic)
        return -1;
    const int descriptor = file.u8(at + 4);
    if (descriptor & zstdReservedBit)
        return -1;
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = descriptor & 0x20;
    static const int dictionaryIdWidths[] = {0, 1, 2, 4};
    static const int sizeWidths[] = {0, 2, 4, 8};
    const int sizeWidth = sizeFlag == 0 && singleSegment ? 1 : sizeWidths[sizeFlag];
    if (sizeWidth == 0)
        return -1;
    const qint64 sizeAt = at + 5 + (singleSegment ? 0 : 1) + dictionaryIdWidths[descriptor & 3];
    if (sizeAt + sizeWidth > at + length)
        return -1;
    const quint64 size = file.little(sizeAt, sizeWidth) + (sizeWidth == 2 ? 256 : 0);
    return size > quint64(std::numeric_limits<qint64>::max()) ? -1 : qint64(size);
}

// One walk over the tree, stopping at the first problem.
class TreeCheck
{
public:
    TreeCheck(const Reader& file, const Layout& layout)
        : m_file(file)
        , m_layout(layout)
    {
    }

    bool run();
    const QString& problem() const { return m_problem; }

private:
    bool fail(const QString& problem)
    {
        m_problem = problem;
        return false;
    }
    bool nameIsSound(quint32 offset) const;
    QString nameAt(quint32 offset) const;
    bool checkFile(qint64 at, quint16 flags);
    bool checkExpansion(qint64 at, quint16 flags, qint64 data, qint64 length);

    const Reader& m_file;
    const Layout& m_layout;
    qint64 m_expansion = 0;
    QString m_problem;
};

// A name of one path segment: not empty, no "." or "..", no slash and no zero character. Other
// names make paths that lead back up the tree, so that listing it recursively never ends.
bool TreeCheck::nameIsSound(quint32 offset) const
{
    const qint64 at = m_layout.names + offset;
    if (!m_file.fits(at, 6))
        return false;
    const qint64 length = m_file.u16(at);
    if (length == 0 || !m_file.fits(at + 6, 2 * length))
        return false;
    int dots = 0;
    for (qint64 i = 0; i < length; ++i) {
        const quint16 c = m_file.u16(at + 6 + 2 * i);
        if (c == '/' || c == 0)
            return false;
        dots += c == '.' ? 1 : 0;
    }
    return !(dots == length && length <= 2);
}

// The name of a node whose name passed nameIsSound, for a message.
QString TreeCheck::nameAt(quint32 offset) const
{
    const qint64 at = m_layout.names + offset;
    QString name;
    for (qint64 i = 0, length = m_file.u16(at); i < length; ++i)
        name += QChar(m_file.u16(at + 6 + 2 * i));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool TreeCheck::checkFile(qint64 at, quint16 flags)
{
    const quint32 name = m_file.u32(at);
    if (flags != 0 && flags != zlibFlag && flags != zstdFlag)
        return fail(QStringLiteral("entry %1 has unknown flags 0x%2")
                        .arg(nameAt(name))
                        .arg(flags, 0, 16));
    const qint64 data = m_layout.data + m_file.u32(at + 10);
    if (!m_file.fits(data, 4) || !m_file.fits(data + 4, m_file.u32(data)))
        return fail(QStringLiteral("the data of entry %1 lies outside the file").arg(nameAt(name)));
    return flags == 0 || checkExpansion(at, flags, data + 4, m_file.u32(data));
}

// zlib data is the expanded size (4 bytes, big-endian) followed by the stream; zstd data is one
// frame that declares its content size.
bool TreeCheck::checkExpansion(qint64 at, quint16 flags, qint64 data, qint64 length)
{
    const bool zlib = flags == zlibFlag;
    const qint64 compressed = zlib ? length - 4 : length;
    const qint64 declared = zlib ? (length >= 4 ? qint64(m_file.u32(data)) : -1)
                                 : zstdContentSize(m_file, data, length);
    if (declared < 0 || compressed <= 0)
        return fail(QStringLiteral("entry %1 is compressed but declares no size")
                        .arg(nameAt(m_file.u32(at))));
    const qint64 ratio = zlib ? VynResourceTree::zlibMaximumRatio
                              : VynResourceTree::zstdMaximumRatio;
    if (declared > ratio * compressed)
        return fail(QStringLiteral("entry %1 claims %2 bytes from %3 compressed bytes, more than "
                                   "its compression can give")
                        .arg(nameAt(m_file.u32(at)))
                        .arg(declared)
                        .arg(compressed));
    m_expansion += declared;
    if (m_expansion > VynResourceTree::expansionBudget)
        return fail(QStringLiteral("its compressed entries expand to more than %1 MiB in all "
                                   "(at entry %2, which claims %3 bytes)")
                        .arg(VynResourceTree::expansionBudget / (1024 * 1024))
                        .arg(nameAt(m_file.u32(at)))
                        .arg(declared));
    return true;
}

// Visits every node reachable from the root. Children must come after their parent and belong to
// no other, as the resource compiler writes them, so that no chain of children can loop. The root
// must be a directory: the resource system reads its children without looking at its flags.
bool TreeCheck::run()
{
    if (m_file.u16(m_layout.tree + 4) != directoryFlag)
        return fail(QStringLiteral("its root is not a folder"));
    std::vector<bool> visited(size_t(m_layout.nodeCount), false);
    std::vector<qint64> pending{0};
    while (!pending.empty()) {
        const qint64 node = pending.back();
        pending.pop_back();
        // A node with two parents would make the tree's paths grow exponentially with its depth.
        if (visited[size_t(node)])
            return fail(QStringLiteral("an entry belongs to two folders"));
        visited[size_t(node)] = true;
        const qint64 at = m_layout.tree + node * m_layout.nodeSize;
        if (node != 0 && !nameIsSound(m_file.u32(at)))
            return fail(QStringLiteral("an entry's name is not one path segment"));
        const quint16 flags = m_file.u16(at + 4);
        if (!(flags & directoryFlag)) {
            if (!checkFile(at, flags))
                return false;
            continue;
        }
        if (flags != directoryFlag)
            return fail(QStringLiteral("folder %1 has unknown flags 0x%2")
                            .arg(node == 0 ? QStringLiteral("/") : nameAt(m_file.u32(at)))
                            .arg(flags, 0, 16));
        const qint64 count = m_file.u32(at + 6);
        const qint64 first = m_file.u32(at + 10);
        if (first <= node || count > m_layout.nodeCount || first + count > m_layout.nodeCount)
            return fail(QStringLiteral("a folder's entries lie before it or outside the file"));
        for (qint64 child = first; child < first + count; ++child)
            pending.push_back(child);
    }
    return true;
}

// Header problems, or an empty text when the header is sound and `layout` filled in.
QString headerProblem(const Reader& file, qint64 size, Layout& layout)
{
    if (!file.hasMagic() || !file.fits(0, 20))
        return QStringLiteral("it does not begin with a resource file header");
    const quint32 version = file.u32(4);
    if (version < 1 || version > 3 || (version >= 3 && !file.fits(0, 24)))
        return QStringLiteral("unknown format version %1").arg(version);
    if (version >= 3 && (file.u32(20) & ~knownHeaderFlags))
        return QStringLiteral("unknown flags 0x%1 in its header").arg(file.u32(20), 0, 16);
    layout = {file.u32(8), file.u32(12), file.u32(16), version >= 2 ? 22 : 14, 0};
    if (!file.fits(layout.tree, layout.nodeSize) || !file.fits(layout.data, 0)
        || !file.fits(layout.names, 0))
        return QStringLiteral("its tree, data or names lie outside the file");
    layout.nodeCount = (size - layout.tree) / layout.nodeSize;
    return QString();
}

// The name at `offset` of the names, for a lookup; empty when it lies outside the file.
QString nameAt(const Reader& file, const Layout& layout, quint32 offset)
{
    const qint64 at = layout.names + offset;
    if (!file.fits(at, 6))
        return QString();
    const qint64 length = file.u16(at);
    if (!file.fits(at + 6, 2 * length))
        return QString();
    QString name;
    name.reserve(int(length));
    for (qint64 i = 0; i < length; ++i)
        name += QChar(file.u16(at + 6 + 2 * i));
    return name;
}

}  // namespace

std::optional<VynResourceTree::FileData> VynResourceTree::findFile(const char* data, qint64 size,
                                                                   const QStringList& path)
{
    const Reader file(data, size);
    Layout layout{};
    if (!headerProblem(file, size, layout).isEmpty())
        return std::nullopt;
    qint64 node = 0;
    for (const QString& name : path) {
        const qint64 at = layout.tree + node * layout.nodeSize;
        if (!file.fits(at, layout.nodeSize) || !(file.u16(at + 4) & directoryFlag))
            return std::nullopt;
        const qint64 first = file.u32(at + 10);
        const qint64 count = file.u32(at + 6);
        std::optional<qint64> found;
        for (qint64 child = first; child < first + count && !found; ++child) {
            const qint64 childAt = layout.tree + child * layout.nodeSize;
            if (file.fits(childAt, layout.nodeSize) && nameAt(file, layout, file.u32(childAt)) == name)
                found = child;
        }
        if (!found)
            return std::nullopt;
        node = *found;
    }
    const qint64 at = layout.tree + node * layout.nodeSize;
    const quint16 flags = file.u16(at + 4);
    if (node == 0 || (flags & directoryFlag))
        return std::nullopt;
    const qint64 blob = layout.data + file.u32(at + 10);
    if (!file.fits(blob, 4) || !file.fits(blob + 4, file.u32(blob)))
        return std::nullopt;
    return FileData{blob + 4, qint64(file.u32(blob)), flags != 0};
}

bool VynResourceTree::isSound(const char* data, qint64 size, QString* problem)
{
    const Reader file(data, size);
    Layout layout{};
    QString why = headerProblem(file, size, layout);
    if (why.isEmpty()) {
        TreeCheck check(file, layout);
        if (check.run())
            return true;
        why = check.problem();
    }
    if (problem)
        *problem = why;
    return false;
}
