#pragma once

#include <QString>

// The backend's own scripts, from its resources.
class VynWebKitScripts
{
public:
    // Takes `Vyn` and the runtime's page scripts away from an untrusted document that inherited
    // them.
    static const QString& withdrawal();
    // Makes this engine's bridge hand native code the bytes of every form of binary data; see
    // byte-views.js.
    static const QString& byteViews();
    // Reports uncaught errors with their column and stack; see uncaught-errors.js.
    static const QString& uncaughtErrors();
    // The mark that uncaught-errors.js puts around the error event's message, before its text.
    static const QString uncaughtErrorMarker;
    // A function of the colour scheme (true: dark); see color-scheme.js.
    static const QString& colorScheme();
    // A function of a frame path and a script; see eval-in-frame.js.
    static const QString& evaluationInFrame();

private:
    static QString load(const QString& fileName);
};
