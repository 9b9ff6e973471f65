#pragma once

#include <QString>
#include <QVariantMap>

class QWebFrame;

// The polyfill bundle (docs/web-platform.md), a resource of the runtime library. A frame gets it
// when it gets `Vyn` and the launch settings or window options ask for it ("polyfills"), before
// the frame's own scripts run.
class VynPolyfills
{
public:
    static bool requested(const QVariantMap& options);
    // Runs the bundle in `frame`; false when the library holds no bundle (said once on the
    // debug channel).
    static bool addToFrame(QWebFrame* frame);

private:
    static const QString& source();
};
