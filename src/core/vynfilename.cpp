#include "vynfilename.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The length of the valid UTF-8 sequence at the start of `bytes` (of `size` bytes), with the
// code point it encodes; 0 when none starts there (a stray or missing continuation byte, an
// overlong form, a surrogate or a value beyond U+10FFFF).
int utf8SequenceAt(const unsigned char* bytes, int size, char32_t& codePoint)
{
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (length > size)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

void appendEscaped(QString& text, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    text.append(QChar(VynFileName::escape));
    text.append(QLatin1Char(digits[byte >> 4]));
    text.append(QLatin1Char(digits[byte & 0xF]));
}

int lowerHexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

// The byte that an escape at `at` stands for, or -1 when no escape starts there.
int escapedByteAt(const QString& text, int at)
{
    if (text.at(at) != QChar(VynFileName::escape) || at + 2 >= text.size())
        return -1;
    const int high = lowerHexValue(text.at(at + 1));
    const int low = lowerHexValue(text.at(at + 2));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void appendUtf8(QByteArray& bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        bytes.append(char(codePoint));
    } else if (codePoint < 0x800) {
        bytes.append(char(0xC0 | (codePoint >> 6)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.append(char(0xE0 | (codePoint >> 12)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (codePoint >> 18)));
        bytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

QString VynFileName::fromFileUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    return fromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString VynFileName::fromBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = bytes.size();
    QString text;
    text.reserve(size);
    for (int at = 0; at < size;) {
        char32_t codePoint = 0;
        const int length = utf8SequenceAt(data + at, size - at, codePoint);
        if (length == 0 || codePoint == escape) {
            // A byte that is no text, or each byte of a U+FFFD the name holds itself.
            const int count = length == 0 ? 1 : length;
            for (int i = 0; i < count; ++i)
                appendEscaped(text, data[at + i]);
            at += count;
            continue;
        }
        if (codePoint >= 0x10000) {
            text.append(QChar::highSurrogate(codePoint));
            text.append(QChar::lowSurrogate(codePoint));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        at += length;
    }
    return text;
}

std::optional<QByteArray> VynFileName::toBytes(const QString& text)
{
    if (text.size() > maximumPathLength)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        const int escaped = escapedByteAt(text, at);
        if (escaped >= 0) {
            if (escaped == 0)
                return std::nullopt;
            bytes.append(char(escaped));
            at += 2;
            continue;
        }
        if (unit.isNull() || unit.isLowSurrogate())
            return std::nullopt;
        if (unit.isHighSurrogate()) {
            if (at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate())
                return std::nullopt;
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, text.at(at + 1)));
            ++at;
            continue;
        }
        appendUtf8(bytes, unit.unicode());
    }
    return bytes;
}

bool VynFileName::isResource(const QString& path)
{
    return path.startsWith(QLatin1Char(':'));
}

bool VynFileName::exists(const QString& text)
{
    if (isResource(text))
        return QFileInfo::exists(text);
    const std::optional<QByteArray> path = toBytes(text);
    struct stat info;
    return path && !path->isEmpty() && ::stat(path->constData(), &info) == 0;
}
