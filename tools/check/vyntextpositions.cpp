#include "vyntextpositions.h"

#include <algorithm>

VynTextPositions::VynTextPositions(const QString& text)
    : m_lineStarts{ 0 }
    , m_size(text.size())
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028)
            || c == QChar(0x2029))
            m_lineStarts.append(i + 1);
    }
}

int VynTextPositions::lineOf(int offset) const
{
    const auto next = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    return int(next - m_lineStarts.cbegin());
}

int VynTextPositions::columnOf(int offset) const
{
    return offset - m_lineStarts.at(lineOf(offset) - 1) + 1;
}

int VynTextPositions::lineStart(int line) const
{
    if (line < 1)
        return 0;
    return line <= m_lineStarts.size() ? m_lineStarts.at(line - 1) : m_size;
}
