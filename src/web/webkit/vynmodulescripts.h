#pragma once

class QWebFrame;

// This engine skips <script type="module"> without a word, so an application shipped as modules
// shows an empty window. After a frame has loaded a document that holds one, one line on the debug
// channel says so.
class VynModuleScripts
{
public:
    static bool present(QWebFrame* frame);
    static void warnIfPresent(QWebFrame* frame);
};
