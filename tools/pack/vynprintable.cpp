#include "vynprintable.h"

#include <QVector>

namespace {

bool needsEscape(uint c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

QString escaped(uint c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        return QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    }
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
int sequenceLength(const QByteArray& bytes, int at)
{
    const auto byte = [&bytes](int i) { return uchar(bytes.at(i)); };
    const uchar lead = byte(at);
    const int length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2
                     : lead >= 0xe0 && lead < 0xf0 ? 3 : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
    const uchar second = length > 1 ? byte(at + 1) : 0;
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0)
        || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

}  // namespace

QString VynPrintable::text(const QString& name)
{
    QString out;
    for (const uint c : name.toUcs4()) {
        if (c == '\\')
            out += QStringLiteral("\\\\");
        else if (needsEscape(c))
            out += escaped(c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString VynPrintable::bytes(const QByteArray& name)
{
    QString out;
    for (int at = 0; at < name.size();) {
        const int length = sequenceLength(name, at);
        if (length == 0) {
            out += QStringLiteral("\\x%1").arg(uchar(name.at(at)), 2, 16, QLatin1Char('0'));
            ++at;
            continue;
        }
        out += text(QString::fromUtf8(name.constData() + at, length));
        at += length;
    }
    return out;
}

bool VynPrintable::isUtf8(const QByteArray& name)
{
    for (int at = 0; at < name.size();) {
        const int length = sequenceLength(name, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
