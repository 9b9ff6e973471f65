#include "vynenginecompiler.h"

#include <QWebFrame>
#include <QWebPage>

namespace {

const QString compiledMarker = QStringLiteral("vyn-check: compiled");

// A page that keeps the last message the engine reported, with its line.
class CompilerPage : public QWebPage
{
public:
    QString message;
    int line = 0;

protected:
    void javaScriptConsoleMessage(const QString& text, int lineNumber, const QString&) override
    {
        message = text;
        line = lineNumber;
    }
};

// The first line put before the text. A script that is strict by its own directive prologue gets
// the directive on this line, so that the engine parses the rest in strict mode as it would.
QString firstLine(bool strict)
{
    const QString stop = QStringLiteral("throw \"%1\";\n").arg(compiledMarker);
    return strict ? QStringLiteral("\"use strict\";") + stop : stop;
}

}  // namespace

VynEngineCompiler::Verdict VynEngineCompiler::compile(const QString& text, bool strict)
{
    // A fresh page each time: the global declarations of one compiled text must not meet the next.
    CompilerPage page;
    page.mainFrame()->evaluateJavaScript(firstLine(strict) + text);
    if (page.message == compiledMarker)
        return Verdict();
    return { page.message, page.line - 1 };
}

// This engine runs no module scripts (the checker asks for this only of one that does): its
// parser reads module text as strict classic script, which is as much as it can say of it.
VynEngineCompiler::Verdict VynEngineCompiler::compileModule(const QString& text)
{
    return compile(text, true);
}

bool VynEngineCompiler::holds(const QString& expression)
{
    CompilerPage page;
    return page.mainFrame()->evaluateJavaScript(expression).toBool();
}
