#pragma once

#include <QString>

// The backend's own scripts, from its resources.
class VynWebKitScripts
{
public:
    // Takes `Vyn` and the runtime's page scripts away from an untrusted document that inherited
    // them.
    static const QString& withdrawal();
    // A function of a frame path and a script; see eval-in-frame.js.
    static const QString& evaluationInFrame();

private:
    static QString load(const QString& fileName);
};
