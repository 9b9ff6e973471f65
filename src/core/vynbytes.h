#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// Turns a script value into bytes: an array-like object or an array gives one byte per element
// (the low eight bits of its integer value), anything else its byte-array form (a string as
// Latin-1, a byte array unchanged). Typed arrays other than those of bytes reach native code as
// their numbered elements without a "length": their length is one past the highest index.
class VynBytes
{
public:
    // The longest array-like object converted. Its "length" alone decides how many bytes it gives,
    // absent entries reading as 0, so a few bytes of script could otherwise ask for gigabytes.
    static constexpr int maximumArrayLikeLength = 256 << 20;
    // The longest UTF-8 form of a text made: a byte array holds a little less than 2 GiB.
    static constexpr int maximumUtf8Size = int((qint64(1) << 31) - (1 << 20));

    // Nothing for an array-like object longer than maximumArrayLikeLength.
    static std::optional<QByteArray> fromScriptValue(const QVariant& data);
    // Whether `data` is bytes whatever the mode asks for: a byte array, a list or an array-like
    // object, none of which has a text form.
    static bool isByteData(const QVariant& data);
    // The UTF-8 form of `text`; nothing when it would be longer than `maximumSize`. Unlike
    // QString::toUtf8, which sets aside three bytes per character at once, it converts any text
    // whose UTF-8 fits, `pieceLength` characters at a time.
    static std::optional<QByteArray> utf8Of(const QString& text, int maximumSize = maximumUtf8Size,
                                            int pieceLength = 1 << 24);
};
