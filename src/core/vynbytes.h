#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Turns a script value into bytes, as the engine's bridge hands it over:
// - a byte array (a Uint8Array or Uint8ClampedArray) unchanged;
// - a map holding viewBytesKey: the bytes that the runtime's page script gives an ArrayBuffer, a
//   DataView and the typed arrays of wider elements, whose bytes the bridge would drop;
// - an array, and an array-like object with a "length", one byte per element (the low eight bits
//   of its integer value);
// - a string one byte per character (Latin-1), a number or a boolean its text, no value no bytes.
// Anything else (a plain object without a "length", a Date, a function) has no byte form.
class VynBytes
{
public:
    // The longest array-like object converted. Its "length" alone decides how many bytes it gives,
    // absent entries reading as 0, so a few bytes of script could otherwise ask for gigabytes.
    static constexpr int maximumArrayLikeLength = 256 << 20;
    // The longest UTF-8 form of a text made: a byte array holds a little less than 2 GiB.
    static constexpr int maximumUtf8Size = int((qint64(1) << 31) - (1 << 20));
    static const QString viewBytesKey;

    enum class Problem {
        None,
        ArrayLikeTooLong,  // an array-like object longer than maximumArrayLikeLength
        TextTooLong,       // text whose UTF-8 form is longer than maximumUtf8Size
        NoByteForm,        // data that is neither bytes nor text
    };

    struct Conversion
    {
        QByteArray bytes;
        Problem problem = Problem::None;

        bool ok() const { return problem == Problem::None; }
    };

    // The bytes of `data` as the list above says.
    static Conversion fromScriptValue(const QVariant& data);
    // The contents of `data` where text is wanted: a string, a number or a boolean as the UTF-8
    // form of its text, anything else as its bytes.
    static Conversion textOrBytes(const QVariant& data);
    // Whether `data` has a text form: a string, a number or a boolean.
    static bool hasTextForm(const QVariant& data);
    // What is wrong with data that `problem` refused, as the end of a sentence about it ("has no
    // byte or text form ...").
    static QString explanation(Problem problem);

    // The UTF-8 form of `text`; nothing when it would be longer than `maximumSize`. Unlike
    // QString::toUtf8, which sets aside three bytes per character at once, it converts any text
    // whose UTF-8 fits, `pieceLength` characters at a time.
    static std::optional<QByteArray> utf8Of(const QString& text, int maximumSize = maximumUtf8Size,
                                            int pieceLength = 1 << 24);
};
