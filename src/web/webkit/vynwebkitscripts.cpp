/*
 * Supplies the backend's page scripts as strings, each read from the resources on first use and
 * then kept in a function-local static for the rest of the process.
 */
#include "vynwebkitscripts.h"

#include "vynwebscripts.h"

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

QString VynWebKitScripts::load(const QString& fileName)
{
    // Registers the resources explicitly, since a linker may leave out their own initialiser when
    // they come from a static library.
    Q_INIT_RESOURCE(vynwebkitscripts);
    return VynWebScripts::load(QStringLiteral(":/vyn-webkit/") + fileName);
}
