#pragma once

#include <QStringList>

// The command line of vyn-check:  vyn-check APPDIR | FILE.html | FILE.js
// Prints what it finds, one line each, and a count; nothing for a clean application. The result
// is 0 without errors (warnings allowed), 1 with errors, 2 for a bad command line or input.
class VynCheckCommand
{
public:
    static int run(const QStringList& arguments);
};
