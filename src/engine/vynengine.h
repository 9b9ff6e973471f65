#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;
class VynPage;

// The web engine the runtime was built with: it makes the page of every window.
class VynEngine
{
public:
    virtual ~VynEngine() = default;

    // "webkit" or "webengine".
    virtual QString name() const = 0;
    // A page configured from a window option record (history, context menu, developer tools,
    // navigation, drops, polyfills), its view a child widget of `parent`; it loads "url" when the
    // record has that key.
    virtual VynPage* createPage(const QVariantMap& options, QWidget* parent) = 0;
    // The colour scheme that every document of every page sees from now on, in the media feature
    // prefers-color-scheme (matchMedia, and style sheets where the engine knows the feature):
    // dark or light. Documents shown now see the change too, and their media query lists report
    // it to their listeners.
    virtual void setColorScheme(bool dark) = 0;
};
