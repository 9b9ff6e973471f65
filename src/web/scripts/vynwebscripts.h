#pragma once

#include <QString>

// The document scripts that both engine backends run, and the loading of a backend's own scripts
// from its resources.
class VynWebScripts
{
public:
    // A function of the colour scheme (true: dark); see color-scheme.js.
    static const QString& colorScheme();
    // A function of a frame path and a script; see eval-in-frame.js.
    static const QString& evaluationInFrame();
    // The text of the script resource at `path` (":/..."), empty when there is none.
    static QString load(const QString& path);
};
