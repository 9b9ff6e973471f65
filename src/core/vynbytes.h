#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// Turns a script value into bytes: an array-like object or an array gives one byte per element
// (the low eight bits of its integer value), anything else its byte-array form (a string as
// Latin-1, a byte array unchanged).
class VynBytes
{
public:
    // The longest array-like object converted. Its "length" alone decides how many bytes it gives,
    // absent entries reading as 0, so a few bytes of script could otherwise ask for gigabytes.
    static constexpr int maximumArrayLikeLength = 256 << 20;

    // Nothing for an array-like object longer than maximumArrayLikeLength.
    static std::optional<QByteArray> fromScriptValue(const QVariant& data);
};
