/*
 * Searches one frame's document for module script elements and logs a debug line when there is
 * one; child frames need a call of their own.
 */
#include "vynmodulescripts.h"

#include <QWebElement>
#include <QWebFrame>

bool VynModuleScripts::present(QWebFrame* frame)
{
    const QWebElementCollection scripts = frame->findAllElements(QStringLiteral("script[type]"));
    for (const QWebElement& script : scripts) {
        // Trimmed and lowercased first, so a type of " Module " matches too.
        if (script.attribute(QStringLiteral("type")).trimmed().toLower() == QLatin1String("module"))
            return true;
    }
    return false;
}

void VynModuleScripts::warnIfPresent(QWebFrame* frame)
{
    if (present(frame))
        qDebug("vyn: %s holds a <script type=\"module\">, which this engine skips; bundle the "
               "application to one classic script (docs/web-platform.md)",
               frame->url().toString().toLocal8Bit().constData());
}
