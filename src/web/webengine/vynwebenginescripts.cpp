/*
 * Reads each script from the compiled-in resources on first use and gives out the same string from
 * then on.
 */
#include "vynwebenginescripts.h"

#include "vynwebscripts.h"

const QString& VynWebEngineScripts::channel()
{
    static const QString script = load(QStringLiteral("channel.js"));
    return script;
}

const QString& VynWebEngineScripts::bundleFetch()
{
    static const QString script = load(QStringLiteral("bundle-fetch.js"));
    return script;
}

QString VynWebEngineScripts::load(const QString& fileName)
{
    // In a static library the linker could drop the resources without this.
    Q_INIT_RESOURCE(vynwebenginescripts);
    return VynWebScripts::load(QStringLiteral(":/vyn-webengine/") + fileName);
}
