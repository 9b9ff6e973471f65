#pragma once

#include <QString>
#include <QVector>

// Line and column of an offset in a text, both counted from 1 as editors and the engine count them:
// a line ends at LF, CR, CR LF, U+2028 or U+2029; a column counts UTF-16 code units.
class VynTextPositions
{
public:
    explicit VynTextPositions(const QString& text);

    int lineOf(int offset) const;
    int columnOf(int offset) const;
    // The offset at which `line` begins; the text's size for a line past its end.
    int lineStart(int line) const;

private:
    QVector<int> m_lineStarts;
    int m_size;
};
