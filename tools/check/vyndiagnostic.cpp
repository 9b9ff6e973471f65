#include "vyndiagnostic.h"

QString VynDiagnostic::toString() const
{
    static const char* const names[] = { "error", "warning", "note" };
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file)
        .arg(line)
        .arg(column)
        .arg(QLatin1String(names[int(severity)]), text);
}
