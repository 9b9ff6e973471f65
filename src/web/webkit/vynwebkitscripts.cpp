#include "vynwebkitscripts.h"

#include <QFile>

const QString& VynWebKitScripts::withdrawal()
{
    static const QString script = load(QStringLiteral("withdraw.js"));
    return script;
}

const QString& VynWebKitScripts::byteViews()
{
    static const QString script = load(QStringLiteral("byte-views.js"));
    return script;
}

const QString VynWebKitScripts::uncaughtErrorMarker = QStringLiteral("\u0000vyn-uncaught\u0000");

const QString& VynWebKitScripts::uncaughtErrors()
{
    static const QString script = load(QStringLiteral("uncaught-errors.js"));
    return script;
}

const QString& VynWebKitScripts::colorScheme()
{
    static const QString script = load(QStringLiteral("color-scheme.js"));
    return script;
}

const QString& VynWebKitScripts::evaluationInFrame()
{
    static const QString script = load(QStringLiteral("eval-in-frame.js"));
    return script;
}

QString VynWebKitScripts::load(const QString& fileName)
{
    Q_INIT_RESOURCE(vynwebkitscripts);
    QFile file(QStringLiteral(":/vyn-webkit/") + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
