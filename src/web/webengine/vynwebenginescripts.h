#pragma once

#include <QString>

// The backend's own scripts, from its resources.
class VynWebEngineScripts
{
public:
    // Makes `Vyn` and its handles in every document; see channel.js.
    static const QString& channel();
    // A function of the colour scheme (true: dark); see color-scheme.js.
    static const QString& colorScheme();
    // A function of a frame path and a script; see eval-in-frame.js.
    static const QString& evaluationInFrame();

private:
    static QString load(const QString& fileName);
};
