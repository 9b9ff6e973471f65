#include "vynwebscripts.h"

#include <QFile>

const QString& VynWebScripts::colorScheme()
{
    Q_INIT_RESOURCE(vynwebscripts);
    static const QString script = load(QStringLiteral(":/vyn-web/color-scheme.js"));
    return script;
}

const QString& VynWebScripts::evaluationInFrame()
{
    Q_INIT_RESOURCE(vynwebscripts);
    static const QString script = load(QStringLiteral(":/vyn-web/eval-in-frame.js"));
    return script;
}

QString VynWebScripts::load(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
