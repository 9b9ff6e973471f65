#include "vynscriptcompiler.h"

#include "vynenginecompiler.h"
#include "vynjsscanner.h"
#include "vyntextpositions.h"

namespace {

// The start of the token that ends at `end`, for an engine message that names it in quotes
// ("Unexpected token ':'", "... twice: 't'.") or, failing that, by the characters before `end`.
int tokenStart(const QString& text, int end, const QString& message)
{
    const int open = message.indexOf(QLatin1Char('\''));
    const int close = open < 0 ? -1 : message.indexOf(QLatin1Char('\''), open + 1);
    if (close > open + 1) {
        const QString token = message.mid(open + 1, close - open - 1);
        if (end >= token.size() && text.mid(end - token.size(), token.size()) == token)
            return end - token.size();
    }
    const int identifier = VynJsScanner::identifierEndingAt(text, end).size();
    return identifier > 0 ? end - identifier : qMax(0, end - 1);
}

} // namespace

std::optional<VynScriptError> VynScriptCompiler::compile(const QString& text) const
{
    const bool strict = VynJsScanner::startsStrict(text);
    return errorOf(text, strict, VynEngineCompiler::compile(text, strict));
}

std::optional<VynScriptError> VynScriptCompiler::compileModule(const QString& text) const
{
    return errorOf(text, true, VynEngineCompiler::compileModule(text));
}

std::optional<VynScriptError> VynScriptCompiler::errorOf(const QString& text, bool strict,
                                                         const VynEngineCompiler::Verdict& full) const
{
    if (full.message.isEmpty())
        return std::nullopt;
    const VynTextPositions positions(text);
    VynScriptError error;
    error.message = full.message;
    error.line = full.line;
    const int lineStart = positions.lineStart(full.line);
    if (full.column > 0) {
        // The engine named the place itself.
        error.offset = qMin(text.size(), lineStart + full.column - 1);
        error.column = error.offset - lineStart + 1;
        return error;
    }
    if (full.message.endsWith(QLatin1String("end of script")) || lineStart >= text.size()) {
        // The text ended too early: the engine stopped at its end.
        error.offset = text.size();
        error.column = qMax(1, text.size() - lineStart + 1);
        return error;
    }
    const int end = failingEnd(text, strict, full, lineStart);
    error.offset = qMax(lineStart, tokenStart(text, end, full.message));
    error.column = error.offset - lineStart + 1;
    return error;
}

bool VynScriptCompiler::runsModules() const
{
    return VynEngineCompiler::holds(QStringLiteral(
        "typeof HTMLScriptElement.supports === \"function\" && HTMLScriptElement.supports(\"module\")"));
}

bool VynScriptCompiler::acceptsRegExpFlags(const QString& flags) const
{
    // Flags as the scanner finds them are identifier characters, never quotes or backslashes.
    return VynEngineCompiler::holds(
        QStringLiteral("try { new RegExp(\"\", \"%1\"); true } catch (e) { false }").arg(flags));
}

// The shortest beginning of the text, ending at or after `from`, that the engine refuses with the
// same message on the same line as the whole text. Beginnings that end before the token the engine
// stopped at fail otherwise (at their end) or compile; longer ones fail at that token.
int VynScriptCompiler::failingEnd(const QString& text, bool strict,
                                  const VynEngineCompiler::Verdict& full, int from) const
{
    int low = from;
    int high = text.size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (VynEngineCompiler::compile(text.left(middle), strict) == full)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}
