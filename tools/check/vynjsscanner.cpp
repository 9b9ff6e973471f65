#include "vynjsscanner.h"

#include <QSet>

namespace {

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// Words after which a slash starts a regular expression rather than a division.
bool expectsExpression(const QString& word)
{
    static const QSet<QString> words{ QStringLiteral("return"), QStringLiteral("typeof"),
                                      QStringLiteral("instanceof"), QStringLiteral("in"),
                                      QStringLiteral("of"), QStringLiteral("new"),
                                      QStringLiteral("delete"), QStringLiteral("void"),
                                      QStringLiteral("throw"), QStringLiteral("case"),
                                      QStringLiteral("do"), QStringLiteral("else"),
                                      QStringLiteral("yield"), QStringLiteral("await") };
    return words.contains(word);
}

struct Token
{
    enum Kind { Identifier, String, Punctuator, Other };
    Kind kind;
    int start;
    int end;
    int substitutions;  // template substitutions the token opens (1) or closes (-1)
};

// A left-to-right walk over script text, one token at a time.
class Scanner
{
public:
    explicit Scanner(const QString& text)
        : m_text(text)
    {
    }

    QVector<VynRegExpLiteral> regExpLiterals()
    {
        QVector<VynRegExpLiteral> literals;
        while (skipTrivia(), m_pos < m_text.size())
            nextToken(&literals);
        return literals;
    }

    // Every token: identifiers, string literals, punctuators (each one character) and the rest
    // (numbers, template literal text, regular expressions, words of more than one punctuator).
    QVector<Token> tokens()
    {
        QVector<Token> tokens;
        QVector<VynRegExpLiteral> literals;
        while (skipTrivia(), m_pos < m_text.size()) {
            const int start = m_pos;
            const int open = int(m_templateBraces.size());
            const Token::Kind kind = nextToken(&literals);
            tokens.append({ kind, start, m_pos, int(m_templateBraces.size()) - open });
        }
        return tokens;
    }

    bool startsStrict()
    {
        for (;;) {
            skipTrivia();
            if (m_pos >= m_text.size() || !isQuote(at(m_pos)))
                return false;
            const int start = m_pos;
            if (!skipString())
                return false;
            const QString raw = m_text.mid(start + 1, m_pos - start - 2);
            if (!endsDirective())
                return false;
            if (raw == QLatin1String("use strict"))
                return true;
        }
    }

private:
    QChar at(int i) const { return i < m_text.size() ? m_text.at(i) : QChar(); }
    static bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

    // Skips white space, line terminators and comments; true when a line ended on the way.
    bool skipTrivia()
    {
        bool newLine = false;
        while (m_pos < m_text.size()) {
            const QChar c = at(m_pos);
            if (VynJsScanner::isLineTerminator(c)) {
                newLine = true;
                ++m_pos;
            } else if (isSpace(c)) {
                ++m_pos;
            } else if (c == QLatin1Char('/') && at(m_pos + 1) == QLatin1Char('/')) {
                while (m_pos < m_text.size() && !VynJsScanner::isLineTerminator(at(m_pos)))
                    ++m_pos;
            } else if (c == QLatin1Char('/') && at(m_pos + 1) == QLatin1Char('*')) {
                const int end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                const int stop = end < 0 ? m_text.size() : end + 2;
                for (int i = m_pos; i < stop; ++i)
                    newLine = newLine || VynJsScanner::isLineTerminator(at(i));
                m_pos = stop;
            } else {
                break;
            }
        }
        return newLine;
    }

    // After a string literal at the start of a statement: true when the statement ends there, so
    // that the literal is a directive.
    bool endsDirective()
    {
        const bool newLine = skipTrivia();
        if (m_pos >= m_text.size() || at(m_pos) == QLatin1Char('}'))
            return true;
        if (at(m_pos) == QLatin1Char(';')) {
            ++m_pos;
            return true;
        }
        static const QString continuing = QStringLiteral("([+-*/%.,?:=<>&|^!~`");
        if (!newLine || continuing.contains(at(m_pos)))
            return false;
        const QString word = VynJsScanner::identifierEndingAt(m_text, identifierEnd(m_pos));
        return word != QLatin1String("in") && word != QLatin1String("instanceof");
    }

    int identifierEnd(int from) const
    {
        int end = from;
        while (end < m_text.size() && VynJsScanner::isIdentifierPart(at(end)))
            ++end;
        return end;
    }

    // From an opening quote to after the closing one; false when the line or text ends first.
    bool skipString()
    {
        const QChar quote = at(m_pos++);
        while (m_pos < m_text.size()) {
            const QChar c = at(m_pos++);
            if (c == quote)
                return true;
            if (c == QLatin1Char('\\'))
                ++m_pos;
            else if (VynJsScanner::isLineTerminator(c))
                return false;
        }
        return false;
    }

    // Inside a template literal: to after its closing backquote, or into a substitution.
    void skipTemplateText()
    {
        while (m_pos < m_text.size()) {
            const QChar c = at(m_pos++);
            if (c == QLatin1Char('`')) {
                m_valueBefore = true;
                return;
            }
            if (c == QLatin1Char('\\')) {
                ++m_pos;
            } else if (c == QLatin1Char('$') && at(m_pos) == QLatin1Char('{')) {
                ++m_pos;
                m_templateBraces.append(0);
                m_valueBefore = false;
                return;
            }
        }
    }

    // A slash where an expression may start: a regular expression literal, unless the line ends
    // before its closing slash, in which case it is taken as a division.
    void regExpOrDivision(QVector<VynRegExpLiteral>* literals)
    {
        const int start = m_pos;
        bool inClass = false;
        for (int i = start + 1; i < m_text.size(); ++i) {
            const QChar c = at(i);
            if (VynJsScanner::isLineTerminator(c))
                break;
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char('[')) {
                inClass = true;
            } else if (c == QLatin1Char(']')) {
                inClass = false;
            } else if (c == QLatin1Char('/') && !inClass) {
                m_pos = identifierEnd(i + 1);
                literals->append({ start, m_text.mid(i + 1, m_pos - i - 1) });
                m_valueBefore = true;
                return;
            }
        }
        ++m_pos;
        m_valueBefore = false;
    }

    Token::Kind nextToken(QVector<VynRegExpLiteral>* literals)
    {
        const QChar c = at(m_pos);
        if (isQuote(c)) {
            skipString();
            m_valueBefore = true;
            return Token::String;
        }
        if (c == QLatin1Char('`')) {
            ++m_pos;
            skipTemplateText();
        } else if (c == QLatin1Char('}') && !m_templateBraces.isEmpty()
                   && m_templateBraces.last() == 0) {
            m_templateBraces.removeLast();
            ++m_pos;
            skipTemplateText();
        } else if (c == QLatin1Char('/')) {
            if (!m_valueBefore) {
                regExpOrDivision(literals);
                return Token::Other;
            }
            ++m_pos;
            m_valueBefore = false;
            return Token::Punctuator;
        } else if (c.isDigit() || (c == QLatin1Char('.') && at(m_pos + 1).isDigit())) {
            while (VynJsScanner::isIdentifierPart(at(m_pos)) || at(m_pos) == QLatin1Char('.'))
                ++m_pos;
            m_valueBefore = true;
        } else if (VynJsScanner::isIdentifierPart(c) || c == QLatin1Char('\\')) {
            const int end = identifierEnd(m_pos + 1);
            m_valueBefore = !expectsExpression(m_text.mid(m_pos, end - m_pos));
            m_pos = end;
            return Token::Identifier;
        } else {
            return punctuator(c) ? Token::Punctuator : Token::Other;
        }
        return Token::Other;
    }

    // False for a postfix ++ or --, two characters.
    bool punctuator(QChar c)
    {
        ++m_pos;
        if (c == QLatin1Char('{') && !m_templateBraces.isEmpty())
            ++m_templateBraces.last();
        if (c == QLatin1Char('}') && !m_templateBraces.isEmpty())
            --m_templateBraces.last();
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && at(m_pos) == c) {
            ++m_pos;  // a postfix ++ or -- keeps what came before it
            return false;
        }
        m_valueBefore = c == QLatin1Char(')') || c == QLatin1Char(']');
        return true;
    }

    const QString& m_text;
    int m_pos = 0;
    bool m_valueBefore = false;
    QVector<int> m_templateBraces;  // open braces in each template substitution we are in
};

} // namespace

bool VynJsScanner::startsStrict(const QString& text)
{
    return Scanner(text).startsStrict();
}

QVector<VynRegExpLiteral> VynJsScanner::regExpLiterals(const QString& text)
{
    return Scanner(text).regExpLiterals();
}

namespace {

bool isPunctuator(const QString& text, const Token& token, char c)
{
    return token.kind == Token::Punctuator && text.at(token.start) == QLatin1Char(c);
}

// The index of the token that ends the call argument beginning at `from` (a ',' or the closing
// parenthesis at its level), or the number of tokens when the text ends first.
int argumentEnd(const QString& text, const QVector<Token>& tokens, int from)
{
    int depth = 0;
    for (int i = from; i < tokens.size(); ++i) {
        depth += tokens.at(i).substitutions;
        if (tokens.at(i).kind != Token::Punctuator)
            continue;
        const QChar c = text.at(tokens.at(i).start);
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
                 && depth-- == 0)
            return i;
        else if (c == QLatin1Char(',') && depth == 0)
            return i;
    }
    return int(tokens.size());
}

} // namespace

QVector<VynRegExpLiteral> VynJsScanner::regExpConstructorFlags(const QString& text)
{
    const QVector<Token> tokens = Scanner(text).tokens();
    QVector<VynRegExpLiteral> found;
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        const Token& name = tokens.at(i);
        if (name.kind != Token::Identifier || name.end - name.start != 6
            || text.mid(name.start, 6) != QLatin1String("RegExp")
            || !isPunctuator(text, tokens.at(i + 1), '('))
            continue;
        const int comma = argumentEnd(text, tokens, i + 2);
        if (comma + 2 >= tokens.size() || !isPunctuator(text, tokens.at(comma), ','))
            continue;
        const Token& flags = tokens.at(comma + 1);
        const Token& after = tokens.at(comma + 2);
        const QString literal = text.mid(flags.start + 1, flags.end - flags.start - 2);
        if (flags.kind == Token::String && !literal.contains(QLatin1Char('\\'))
            && (isPunctuator(text, after, ')') || isPunctuator(text, after, ',')))
            found.append({ flags.start, literal });
    }
    return found;
}

int VynJsScanner::previousNonSpace(const QString& text, int offset)
{
    int i = offset - 1;
    while (i >= 0 && isSpace(text.at(i)))
        --i;
    return i;
}

QString VynJsScanner::identifierEndingAt(const QString& text, int end)
{
    int start = end;
    while (start > 0 && isIdentifierPart(text.at(start - 1)))
        --start;
    return text.mid(start, end - start);
}

bool VynJsScanner::isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
        || (c.unicode() >= 0x80 && !c.isSpace() && !isLineTerminator(c));
}

bool VynJsScanner::isLineTerminator(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028)
        || c == QChar(0x2029);
}
