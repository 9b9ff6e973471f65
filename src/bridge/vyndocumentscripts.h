#pragma once

#include <QStringList>

// The runtime's own scripts that a document runs as soon as it has `Vyn`, before its own scripts,
// in order: the page's Notification answered by the desktop's notifications; in a main frame,
// window.close() through the window's close handling; the polyfill bundle when asked for.
class VynDocumentScripts
{
public:
    static QStringList forDocument(bool mainFrame, bool polyfills);

private:
    static QString runtimeScript(const QString& fileName);
};
