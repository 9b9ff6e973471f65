#pragma once

#include "vyndocumentcontext.h"
#include "vynpage.h"
#include "vyntestsupport.h"
#include "vynwindow.h"

// The document of service objects that a test makes itself, in the test program's application:
// the main window's page and main frame while they exist, relative URLs against `baseUrl`. It
// makes no facades; the tests that use it hand none to script.
class VynTestDocument : public VynDocumentContext
{
public:
    explicit VynTestDocument(const QUrl& baseUrl = QUrl())
        : m_baseUrl(baseUrl)
    {
    }

    QUrl baseUrl() const override { return m_baseUrl; }
    VynFrame* frame() const override
    {
        VynWindow* main = vynTestApp().mainWindow();
        VynPage* page = main ? main->page() : nullptr;
        return page ? &page->mainFrame() : nullptr;
    }
    VynNativeWindow* window() const override { return vynTestApp().mainWindow(); }
    VynWindowManager& windows() const override { return vynTestApp().windows(); }
    VynNativeApp& app() const override { return vynTestApp(); }
    QObject* scriptObjectFor(VynNativeWindow*) override { return nullptr; }
    QObject* scriptObjectFor(VynNativeTrayIcon*) override { return nullptr; }
    QObject* scriptObjectFor(QMenu*) override { return nullptr; }
    QObject* scriptObjectFor(QAction*) override { return nullptr; }
    QObject* nativeOf(const QObject*) const override { return nullptr; }
    void adopt(QObject*) override {}

private:
    QUrl m_baseUrl;
};
