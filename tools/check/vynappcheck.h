#pragma once

#include "vyndiagnostic.h"
#include "vynscriptcompiler.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

struct VynScriptElement;

// Checks the scripts of one application: every script file and every inline script of its HTML
// documents, compiled by the engine; module scripts and files as modules where the engine runs
// them. Syntax errors are errors; RegExp flags the engine lacks are warnings, and so, where the
// engine runs no modules, are <script type="module"> and files in module syntax that no classic
// script loads.
class VynAppCheck
{
public:
    // `root` is the application's folder (or where a bundle's files are registered); findings name
    // each file as `displayRoot` followed by its path below the root.
    VynAppCheck(const QString& root, const QString& displayRoot);

    // Checks `files` (paths below the root), in their order.
    QVector<VynDiagnostic> run(const QStringList& files);
    // Every file below `root`, sorted.
    static QStringList filesBelow(const QString& root);
    // Whether the checker reads this file: an HTML document or a script.
    static bool isCheckedFile(const QString& path);
    static bool hasErrors(const QVector<VynDiagnostic>& diagnostics);

private:
    // Where a script's text begins in its file, so that findings carry file positions.
    struct Origin
    {
        QString file;
        int line = 1;
        int column = 1;
    };

    void collectReferences(const QString& path, const QVector<VynScriptElement>& scripts);
    void checkDocument(const QString& path, const QString& html,
                       const QVector<VynScriptElement>& scripts);
    void checkScriptFile(const QString& path);
    // `loadedAsClassic`: a classic script loads this text, so module syntax in it is an error.
    void checkScript(const QString& text, const Origin& origin, bool loadedAsClassic);
    void checkModule(const QString& text, const Origin& origin);
    void reportError(const QString& text, const Origin& origin, const VynScriptError& error);
    void checkRegExpFlags(const QString& text, const Origin& origin);
    QString unsupportedFlags(const QString& flags);

    // At `line` and `column` of the script text that begins at `origin`.
    void report(const Origin& origin, int line, int column, VynDiagnostic::Severity severity,
                const QString& text);
    QString displayName(const QString& path) const;
    QString resolve(const QString& document, const QString& src) const;

    QDir m_root;
    QString m_displayRoot;
    VynScriptCompiler m_compiler;
    bool m_runsModules;
    QVector<VynDiagnostic> m_diagnostics;
    QSet<QString> m_classicFiles;  // absolute paths that a classic <script src> loads
    QSet<QString> m_moduleFiles;   // and those only a module script names
    QHash<QString, QString> m_flagVerdicts;
};
