#include "vynappcheck.h"

#include "vynhtmlscripts.h"
#include "vynjsscanner.h"
#include "vynscriptadvice.h"
#include "vyntextpositions.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

using Severity = VynDiagnostic::Severity;

const QString moduleAdvice = QStringLiteral(
    "this engine runs no modules; bundle the application to one classic script "
    "(docs/web-platform.md)");

bool isDocument(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".xhtml"), Qt::CaseInsensitive);
}

bool isScript(const QString& path)
{
    return path.endsWith(QLatin1String(".js"), Qt::CaseInsensitive);
}

bool isModuleFile(const QString& path)
{
    return path.endsWith(QLatin1String(".mjs"), Qt::CaseInsensitive);
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

VynAppCheck::VynAppCheck(const QString& root, const QString& displayRoot)
    : m_root(root)
    , m_displayRoot(displayRoot)
    , m_runsModules(m_compiler.runsModules())
{
}

bool VynAppCheck::isCheckedFile(const QString& path)
{
    return isDocument(path) || isScript(path) || isModuleFile(path);
}

QStringList VynAppCheck::filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

QVector<VynDiagnostic> VynAppCheck::run(const QStringList& files)
{
    QHash<QString, QVector<VynScriptElement>> documents;
    for (const QString& path : files) {
        if (isDocument(path)) {
            documents.insert(path, VynHtmlScripts::find(readText(path)));
            collectReferences(path, documents.value(path));
        }
    }
    for (const QString& path : files) {
        if (isDocument(path))
            checkDocument(path, readText(path), documents.value(path));
        else if (isScript(path) || isModuleFile(path))
            checkScriptFile(path);
    }
    return m_diagnostics;
}

bool VynAppCheck::hasErrors(const QVector<VynDiagnostic>& diagnostics)
{
    return std::any_of(diagnostics.cbegin(), diagnostics.cend(), [](const VynDiagnostic& d) {
        return d.severity == Severity::Error;
    });
}

void VynAppCheck::collectReferences(const QString& path, const QVector<VynScriptElement>& scripts)
{
    for (const VynScriptElement& script : scripts) {
        const QString file = script.src.isNull() ? QString() : resolve(path, script.src);
        if (file.isEmpty())
            continue;
        if (script.kind == VynScriptElement::Kind::Classic)
            m_classicFiles.insert(file);
        else if (script.kind == VynScriptElement::Kind::Module)
            m_moduleFiles.insert(file);
    }
}

void VynAppCheck::checkDocument(const QString& path, const QString& html,
                                const QVector<VynScriptElement>& scripts)
{
    const VynTextPositions positions(html);
    const Origin document{ displayName(path), 1, 1 };
    for (const VynScriptElement& script : scripts) {
        const Origin inline_{ document.file, positions.lineOf(script.textOffset),
                              positions.columnOf(script.textOffset) };
        if (script.kind == VynScriptElement::Kind::Module && m_runsModules) {
            if (script.src.isNull())
                checkModule(script.text, inline_);
        } else if (script.kind == VynScriptElement::Kind::Module) {
            report(document, positions.lineOf(script.tagOffset),
                   positions.columnOf(script.tagOffset), Severity::Warning,
                   QStringLiteral("<script type=\"module\"> is skipped: ") + moduleAdvice);
        } else if (script.kind == VynScriptElement::Kind::Classic && script.src.isNull()) {
            checkScript(script.text, inline_, true);
        }
    }
}

void VynAppCheck::checkScriptFile(const QString& path)
{
    const Origin file{ displayName(path), 1, 1 };
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const bool loadedAsClassic = m_classicFiles.contains(absolute);
    // A file that only module scripts name is a module.
    const bool module = isModuleFile(path)
        || (m_moduleFiles.contains(absolute) && !loadedAsClassic);
    if (module && m_runsModules) {
        checkModule(readText(path), file);
        return;
    }
    if (isModuleFile(path)) {
        report(file, 1, 1, Severity::Warning, QStringLiteral("a module file: ") + moduleAdvice);
        return;
    }
    // Where modules never run, their tags were reported.
    if (module)
        return;
    checkScript(readText(path), file, loadedAsClassic);
}

void VynAppCheck::checkScript(const QString& text, const Origin& origin, bool loadedAsClassic)
{
    const auto error = m_compiler.compile(text);
    if (!error) {
        checkRegExpFlags(text, origin);
        return;
    }
    const VynScriptAdvice::Advice advice = VynScriptAdvice::explain(text, *error, m_runsModules);
    if (advice.kind == VynScriptAdvice::Kind::ModuleSyntax && !loadedAsClassic) {
        // No classic script loads it: a module, which another one imports.
        if (m_runsModules)
            checkModule(text, origin);
        else
            report(origin, error->line, error->column, Severity::Warning, advice.text);
        return;
    }
    reportError(text, origin, *error);
}

void VynAppCheck::checkModule(const QString& text, const Origin& origin)
{
    const auto error = m_compiler.compileModule(text);
    if (error)
        reportError(text, origin, *error);
    else
        checkRegExpFlags(text, origin);
}

void VynAppCheck::reportError(const QString& text, const Origin& origin, const VynScriptError& error)
{
    report(origin, error.line, error.column, Severity::Error, error.message);
    const VynScriptAdvice::Advice advice = VynScriptAdvice::explain(text, error, m_runsModules);
    if (advice.kind != VynScriptAdvice::Kind::None)
        report(origin, error.line, error.column, Severity::Note, advice.text);
}

void VynAppCheck::checkRegExpFlags(const QString& text, const Origin& origin)
{
    const QVector<VynRegExpLiteral> literals = VynJsScanner::regExpLiterals(text);
    const QVector<VynRegExpLiteral> calls = VynJsScanner::regExpConstructorFlags(text);
    if (literals.isEmpty() && calls.isEmpty())
        return;
    const VynTextPositions positions(text);
    const auto warn = [&](const VynRegExpLiteral& found, const QString& unsupported,
                          const QString& consequence) {
        report(origin, positions.lineOf(found.offset), positions.columnOf(found.offset),
               Severity::Warning,
               QStringLiteral("RegExp flag%1 `%2` not supported by this engine: %3")
                   .arg(unsupported.size() > 1 ? QStringLiteral("s") : QString(), unsupported,
                        consequence));
    };
    for (const VynRegExpLiteral& literal : literals) {
        const QString unsupported = unsupportedFlags(literal.flags);
        if (!unsupported.isEmpty())
            warn(literal, unsupported,
                 QStringLiteral("the expression throws a SyntaxError when it is evaluated"));
    }
    for (const VynRegExpLiteral& call : calls) {
        const QString unsupported = unsupportedFlags(call.flags);
        if (unsupported.isEmpty())
            continue;
        const bool polyfilled = std::all_of(unsupported.cbegin(), unsupported.cend(), [](QChar c) {
            return c == QLatin1Char('s') || c == QLatin1Char('y');
        });
        warn(call, unsupported,
             QStringLiteral("the call throws a SyntaxError%1")
                 .arg(polyfilled ? QStringLiteral(" (with polyfills: true the polyfill bundle's "
                                                  "RegExp takes `s` and `y`)")
                                 : QString()));
    }
}

// The flags of `flags` that the engine refuses one by one; all of them when only the set as a
// whole is refused (a flag twice).
QString VynAppCheck::unsupportedFlags(const QString& flags)
{
    if (flags.isEmpty())
        return QString();
    const auto known = m_flagVerdicts.constFind(flags);
    if (known != m_flagVerdicts.constEnd())
        return known.value();
    QString unsupported;
    if (!m_compiler.acceptsRegExpFlags(flags)) {
        for (const QChar flag : flags) {
            if (!unsupported.contains(flag) && !m_compiler.acceptsRegExpFlags(QString(flag)))
                unsupported.append(flag);
        }
        if (unsupported.isEmpty())
            unsupported = flags;
    }
    m_flagVerdicts.insert(flags, unsupported);
    return unsupported;
}

void VynAppCheck::report(const Origin& origin, int line, int column, Severity severity,
                         const QString& text)
{
    // Only the first line of an inline script starts in mid-line.
    m_diagnostics.append({ origin.file, origin.line + line - 1,
                           line == 1 ? origin.column + column - 1 : column, severity, text });
}

QString VynAppCheck::displayName(const QString& path) const
{
    return m_displayRoot + m_root.relativeFilePath(path);
}

// The file that a script's src names, inside the application; empty for other places.
QString VynAppCheck::resolve(const QString& document, const QString& src) const
{
    const QUrl url(src);
    QString path;
    if (url.scheme() == QLatin1String("qrc"))
        path = m_root.filePath(url.path().mid(1));
    else if (url.scheme() == QLatin1String("file"))
        path = url.toLocalFile();
    else if (url.scheme().isEmpty() && url.host().isEmpty())
        path = url.path().startsWith(QLatin1Char('/'))
            ? m_root.filePath(url.path().mid(1))
            : QFileInfo(document).dir().filePath(url.path());
    return path.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(path)).absoluteFilePath();
}
