#pragma once

#include <QStringList>

// The runtime's own scripts that a document runs as soon as it has `Vyn`, before its own scripts,
// in order: the page's Notification answered by the desktop's notifications; the promise forms of
// the services' long calls; in a main frame, window.close() through the window's close handling;
// the polyfill bundle when asked for.
class VynDocumentScripts
{
public:
    static QStringList forDocument(bool mainFrame, bool polyfills);
    // Gives the promise forms to the services that lack them, once the document has made a service
    // anew (Vyn.destroy).
    static const QString& promiseForms();

private:
    static QString runtimeScript(const QString& fileName);
};
