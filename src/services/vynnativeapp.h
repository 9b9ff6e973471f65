#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// What script may ask of the application object. The launch layer's application implements it;
// script reaches it through its facade (`Vyn.app`).
class VynNativeApp
{
public:
    virtual ~VynNativeApp() = default;

    // The application's own arguments: the "arguments" launch setting, else the command line.
    virtual QStringList launchArguments() const = 0;
    virtual QString fileToOpen() const = 0;
    virtual void setFileToOpen(const QString& file) = 0;
    // A URL of one of the application's schemes that it was started with, or that a later launch
    // handed over; empty when none.
    virtual QString urlToOpen() const = 0;
    // Ends the run and starts the same command again once this process has saved its pages.
    virtual void requestRestart() = 0;
    // The web engine the runtime was built with: "webkit" or "webengine".
    virtual QString engineName() const = 0;

    // The system asked the application to open a file, or a later launch handed one over.
    using FileHandler = std::function<void(const QString& file)>;
    virtual QMetaObject::Connection onOpenFile(const QObject* context,
                                               const FileHandler& handler) = 0;
    // A later launch of a single-instance application handed over a URL to open.
    using UrlHandler = std::function<void(const QString& url)>;
    virtual QMetaObject::Connection onUrlOpened(const QObject* context,
                                                const UrlHandler& handler) = 0;
    // A later launch of a single-instance application, with its own arguments.
    using ArgumentsHandler = std::function<void(const QStringList& arguments)>;
    virtual QMetaObject::Connection onSecondInstance(const QObject* context,
                                                     const ArgumentsHandler& handler) = 0;
};
