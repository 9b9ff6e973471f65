#pragma once

#include "vynapp.h"
#include "vynframe.h"
#include "vynpage.h"
#include "vynwindow.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// The application object of a test program; every runtime test program runs one.
inline VynApp& vynTestApp()
{
    return *qobject_cast<VynApp*>(QCoreApplication::instance());
}

// Runs the tests of `Test` in an application object made from `settings`.
template <typename Test>
int vynTestMain(int argc, char** argv, const QVariantMap& settings = QVariantMap())
{
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, settings, VynBundleKey());
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// A new hidden window of the test program's application, made as script makes one.
inline VynWindow* vynTestWindow(const QVariantMap& options = QVariantMap())
{
    return static_cast<VynWindow*>(vynTestApp().windows().createWindow(options));
}

// Evaluates `script` in the main frame of the page that `window` shows; invalid without a page.
inline QVariant vynEval(const VynWindow* window, const QString& script)
{
    VynPage* page = window ? window->page() : nullptr;
    return page ? page->mainFrame().evaluate(script) : QVariant();
}

// The loads of a page that end from now on, as QSignalSpy records a signal: true for each load
// that succeeded.
class VynLoadSpy
{
public:
    explicit VynLoadSpy(VynPage& page)
    {
        page.onLoadFinished(&m_context, [this](bool ok) { m_results.append(ok); });
    }

    int count() const { return m_results.size(); }
    const QList<bool>& results() const { return m_results; }
    // True once another load has ended.
    bool wait(int timeoutMs = 10000)
    {
        const int before = count();
        return QTest::qWaitFor([&] { return count() > before; }, timeoutMs);
    }

private:
    QObject m_context;
    QList<bool> m_results;
};

// Loads `url` into `page` and waits for the load to end; true when it succeeded.
inline bool vynLoad(VynPage& page, const QUrl& url)
{
    VynLoadSpy loaded(page);
    page.load(url);
    // A blank page has loaded before load() returns.
    return (loaded.count() > 0 || loaded.wait()) && loaded.results().last();
}
