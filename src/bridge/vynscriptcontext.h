#pragma once

class VynNativeApp;
class VynWindowManager;

// What every document's script objects reach of the application: its windows and tray icons, and
// the application object. The application provides both for the whole run.
struct VynScriptContext
{
    VynWindowManager& windows;
    VynNativeApp& app;
};
