#include "vynfoldername.h"

#include <algorithm>

QString VynFolderName::problem(const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("a folder name cannot hold \"/\"");
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("a folder name cannot hold \"\\\"");
#endif
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("a folder name cannot be \".\" or \"..\"");
    if (std::any_of(name.cbegin(), name.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("a folder name cannot hold control characters");
    return QString();
}
