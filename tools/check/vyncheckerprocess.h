#pragma once

#include <QString>
#include <QStringList>

// Runs vyn-check, which is installed beside the programs that run it (`vyn check`, `vyn-pack`),
// with its output passed through. Needs the application object.
class VynCheckerProcess
{
public:
    static constexpr int notStarted = -1;

    static QString path();
    // The checker's exit code, or notStarted when it cannot be run.
    static int run(const QStringList& arguments);
};
