#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <optional>

// An icon that a page names by path (a window's, the application's, a tray icon's): resolved like
// a URL against the page (VynUrlRules::filePathFor), bundle paths included, and read, so that an
// icon that cannot be shown is a failure that says why rather than an invisible icon.
class VynIconFile
{
public:
    // The file of the icon, or nothing with `why` set: the path names no file, or the file is no
    // image the application can read.
    static std::optional<QString> readablePath(const QString& path, const QUrl& page, QString* why);
    // The file, or nothing and one line on the debug channel naming `call`.
    static std::optional<QString> pathFor(const char* call, const QString& path, const QUrl& page);
    // The icon, or nothing and that line.
    static std::optional<QIcon> iconFor(const char* call, const QString& path, const QUrl& page);
};
