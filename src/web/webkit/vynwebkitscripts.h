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

private:
    static QString load(const QString& fileName);
};
