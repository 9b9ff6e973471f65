#pragma once

#include <QString>

// The backend's own scripts, from its resources.
class VynWebEngineScripts
{
public:
    // Makes `Vyn` and its handles in every document; see channel.js.
    static const QString& channel();
    // Gives fetch() the application's bundled files; see bundle-fetch.js.
    static const QString& bundleFetch();

private:
    static QString load(const QString& fileName);
};
