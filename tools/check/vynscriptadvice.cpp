#include "vynscriptadvice.h"

#include "vynjsscanner.h"

#include <QRegularExpression>

namespace {

using Advice = VynScriptAdvice::Advice;
using Kind = VynScriptAdvice::Kind;

const QString buildRoute = QStringLiteral(
    "; compile the script for this engine with the build route of docs/web-platform.md");

// The text just before the token, after white space.
QString textBefore(const QString& script, int offset, int length)
{
    const int last = VynJsScanner::previousNonSpace(script, offset);
    return last < 0 ? QString() : script.mid(qMax(0, last - length + 1), qMin(length, last + 1));
}

QString wordBefore(const QString& script, int offset)
{
    return VynJsScanner::identifierEndingAt(script, VynJsScanner::previousNonSpace(script, offset) + 1);
}

// The identifier that begins at `offset`, or the one character there.
QString tokenAt(const QString& script, int offset)
{
    int end = offset;
    while (end < script.size() && VynJsScanner::isIdentifierPart(script.at(end)))
        ++end;
    return end > offset ? script.mid(offset, end - offset) : script.mid(offset, 1);
}

// `for (let NAME` or `for (const NAME` right before the name at `offset`.
bool inForHead(const QString& script, int offset)
{
    int at = VynJsScanner::previousNonSpace(script, offset) + 1;
    const QString declaration = VynJsScanner::identifierEndingAt(script, at);
    if (declaration != QLatin1String("let") && declaration != QLatin1String("const"))
        return false;
    at = VynJsScanner::previousNonSpace(script, at - declaration.size());
    if (at < 0 || script.at(at) != QLatin1Char('('))
        return false;
    return wordBefore(script, at) == QLatin1String("for");
}

Advice parserBug(const QString& script, const VynScriptError& error)
{
    static const QRegularExpression twice(
        QStringLiteral("^SyntaxError: Cannot declare a (let|const) variable twice: '(.+)'"));
    const auto match = twice.match(error.message);
    if (match.hasMatch() && inForHead(script, error.offset)) {
        const QString name = match.captured(2);
        return { Kind::ParserBug,
                 QStringLiteral("engine bug: a `for (%1 %2 ...)` loop is refused where it stands "
                                "directly in a function body or script that also has a "
                                "parameter or var named `%2`; rewrite: wrap the loop in a block "
                                "of its own, `{ for (%1 %2 ...) ... }`, or rename the loop "
                                "variable")
                     .arg(match.captured(1), name) };
    }
    if (error.message.contains(QLatin1String("following a arrow function statement"))
        && script.mid(error.offset, 1) == QLatin1String(":"))
        return { Kind::ParserBug,
                 QStringLiteral("engine bug: an arrow function with an expression body is "
                                "refused as the middle operand of `?:`; rewrite: put it in "
                                "parentheses, `c ? (x => x) : y`, or give it a block body, "
                                "`c ? x => { return x; } : y`") };
    return {};
}

bool isModuleSyntax(const QString& script, const VynScriptError& error)
{
    const QString& message = error.message;
    return message.contains(QLatin1String("Unexpected keyword 'import'"))
        || message.contains(QLatin1String("Unexpected keyword 'export'"))
        || message.contains(QLatin1String("Cannot use import statement outside a module"))
        || (message.contains(QLatin1String("Unexpected token 'export'"))
            && tokenAt(script, error.offset) == QLatin1String("export"));
}

Advice moduleSyntax(bool runsModules)
{
    return { Kind::ModuleSyntax,
             runsModules ? QStringLiteral("module syntax (import/export) in a classic script: load "
                                          "it with <script type=\"module\">, or bundle the "
                                          "application to one classic script")
                         : QStringLiteral("module syntax (import/export): this engine runs no "
                                          "modules; bundle the application to one classic script "
                                          "(docs/web-platform.md)") };
}

Advice newerSyntax(const QString& script, const VynScriptError& error)
{
    const QString& message = error.message;
    const QString token = tokenAt(script, error.offset);
    const QString before = textBefore(script, error.offset, 2);
    const auto lacks = [](const QString& feature) {
        return Advice{ Kind::NewerSyntax,
                       QStringLiteral("this engine has no %1").arg(feature) + buildRoute };
    };
    if (token == QLatin1String(".") && before.endsWith(QLatin1Char('?')))
        return lacks(QStringLiteral("optional chaining (`?.`)"));
    if (token == QLatin1String("?") && before.endsWith(QLatin1Char('?')))
        return lacks(QStringLiteral("nullish coalescing (`??`)"));
    if (token == QLatin1String("*") && before.endsWith(QLatin1Char('*')))
        return lacks(QStringLiteral("exponent operator (`**`)"));
    if (token == QLatin1String("=")
        && (before == QLatin1String("||") || before == QLatin1String("&&")
            || before == QLatin1String("??")))
        return lacks(QStringLiteral("logical assignment (`||=`, `&&=`, `?\?=`)"));
    if (wordBefore(script, error.offset) == QLatin1String("async")
        || wordBefore(script, error.offset) == QLatin1String("await")
        || QRegularExpression(QStringLiteral("async\\s*\\([^()]*\\)\\s*$"))
               .match(script.left(error.offset)).hasMatch())
        return lacks(QStringLiteral("async functions or await"));
    if (message.contains(QLatin1String("Invalid character: '#'")))
        return lacks(QStringLiteral("private class members (`#name`)"));
    if (message.contains(QLatin1String("before a method's parameter list")))
        return lacks(QStringLiteral("class fields (`name = value;` in a class body)"));
    if (message.contains(QLatin1String("Unexpected token '...'. Expected a property name")))
        return lacks(QStringLiteral("object rest and spread (`{...o}`)"));
    if (message.contains(QLatin1String("after numeric literal")))
        return lacks(token.startsWith(QLatin1Char('n')) ? QStringLiteral("BigInt literals")
                                                       : QStringLiteral("numeric separators"));
    if (message.contains(QLatin1String("to start a 'catch' target")))
        return lacks(QStringLiteral("catch without a binding (`catch {`)"));
    if (message.contains(QLatin1String("unrecognized character after (?")))
        return { Kind::NewerSyntax,
                 QStringLiteral("this engine's regular expressions have no lookbehind "
                                "(`(?<=`, `(?<!`) and no named groups (`(?<name>`), and no build "
                                "step adds them; rewrite the expression") };
    if (token == QLatin1String("<"))
        return lacks(QStringLiteral("JSX (it is not JavaScript)"));
    return {};
}

} // namespace

VynScriptAdvice::Advice VynScriptAdvice::explain(const QString& script, const VynScriptError& error,
                                                 bool runsModules)
{
    if (isModuleSyntax(script, error))
        return moduleSyntax(runsModules);
    const Advice bug = parserBug(script, error);
    return bug.kind != Kind::None ? bug : newerSyntax(script, error);
}
