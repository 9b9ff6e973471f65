#include "vynwebenginescripts.h"

#include <QFile>

const QString& VynWebEngineScripts::channel()
{
    static const QString script = load(QStringLiteral("channel.js"));
    return script;
}

const QString& VynWebEngineScripts::colorScheme()
{
    static const QString script = load(QStringLiteral("color-scheme.js"));
    return script;
}

const QString& VynWebEngineScripts::evaluationInFrame()
{
    static const QString script = load(QStringLiteral("eval-in-frame.js"));
    return script;
}

QString VynWebEngineScripts::load(const QString& fileName)
{
    Q_INIT_RESOURCE(vynwebenginescripts);
    QFile file(QStringLiteral(":/vyn-webengine/") + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
