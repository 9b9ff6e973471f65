#pragma once

// Chromium's sandbox, which the engine's processes run in: it cannot run for the root user, and
// the engine then refuses to start. Every program that makes a page calls this before the
// application object.
class VynWebEngineSandbox
{
public:
    // Turns the sandbox off when the process runs as root and the environment does not decide;
    // for every other user it stays on.
    static void prepare();
};
