#pragma once

#include <QString>

// One finding of the checker, printed as compilers print theirs: FILE:LINE:COLUMN: error: TEXT.
struct VynDiagnostic
{
    enum class Severity { Error, Warning, Note };

    QString file;
    int line = 0;
    int column = 0;
    Severity severity = Severity::Error;
    QString text;

    QString toString() const;
};
