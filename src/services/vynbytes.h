#pragma once

#include <QByteArray>
#include <QVariant>

// Turns a script value into bytes: an array-like object or an array gives one byte per element
// (the low eight bits of its integer value), anything else its byte-array form (a string as
// Latin-1, a byte array unchanged).
class VynBytes
{
public:
    static QByteArray fromScriptValue(const QVariant& data);
};
