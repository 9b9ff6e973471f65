#pragma once

#include <QString>
#include <QVariantMap>

// The polyfill bundle (docs/web-platform.md), a resource of the runtime library. A document gets it
// when it gets `Vyn` and the launch settings or window options ask for it ("polyfills"), before
// its own scripts run.
class VynPolyfills
{
public:
    static bool requested(const QVariantMap& options);
    // Empty when the library holds no bundle (said once on the debug channel).
    static const QString& source();
};
