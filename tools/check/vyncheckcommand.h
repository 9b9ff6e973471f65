#pragma once

#include <QStringList>

// The command line of vyn-check:  vyn-check [--keys DIR] APPDIR | BUNDLE | FILE.html | FILE.js
// Prints what it finds, one line each, and a count; nothing for a clean application. The result
// is 0 without errors (warnings allowed), 1 with errors, 2 for a bad command line or input. A
// bundle is read with the key set in --keys DIR, $VYN_KEY_DIR or the installation's key folder, as
// vyn-pack reads it.
class VynCheckCommand
{
public:
    static int run(const QStringList& arguments);

private:
    static int checkBundle(const QString& bundle, const QString& keyDir);
};
