#pragma once

#include <memory>

class VynEngine;
class VynTrustedOrigins;
struct VynScriptContext;

// The web engine this build was made with; the backend folder linked into the runtime defines it.
class VynWebBackend
{
public:
    // What the engine needs of the process before the application object exists.
    static void prepareProcess();
    // An engine whose pages give `Vyn` to the documents of `trustedOrigins`, with script objects
    // that reach the application through `context`. Both must outlive the engine.
    static std::unique_ptr<VynEngine> create(const VynScriptContext& context,
                                             const VynTrustedOrigins& trustedOrigins);
};
