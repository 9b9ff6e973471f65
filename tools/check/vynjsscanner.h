#pragma once

#include <QString>
#include <QVector>

// A regular expression literal in script text: the offset of its opening slash and its flags; or
// the constant flags of a RegExp call, at the offset of their string's opening quote.
struct VynRegExpLiteral
{
    int offset;
    QString flags;
};

// What the checker needs to know about script text without compiling it: whether it is strict
// from its first line, where its regular expression literals are, and what precedes a token. The
// scan is lexical: it follows strings, template literals, comments and regular expressions, and
// tells a regular expression from a division by the token before the slash.
class VynJsScanner
{
public:
    // True when the directive prologue at the start holds "use strict".
    static bool startsStrict(const QString& text);
    static QVector<VynRegExpLiteral> regExpLiterals(const QString& text);
    // The flags of `RegExp(…, "flags")` and `new RegExp(…, 'flags')` where they are a string
    // literal without escapes.
    static QVector<VynRegExpLiteral> regExpConstructorFlags(const QString& text);

    // The offset of the last character before `offset` that is not white space; -1 for none.
    static int previousNonSpace(const QString& text, int offset);
    // The identifier that ends at `end` (exclusive); empty when the character before is none.
    static QString identifierEndingAt(const QString& text, int end);
    static bool isIdentifierPart(QChar c);
    static bool isLineTerminator(QChar c);
};
