#pragma once

#include "vynwindowmanager.h"

#include <QList>
#include <QPointer>

#include <functional>

class VynWindow;

// The application's windows, as the script services see them: it creates every window, knows the
// main window and which window shows a page, and destroys the windows still open at the end.
class VynWindowRegistry : public VynWindowManager
{
public:
    // `restart` is called when script asks for a restart.
    explicit VynWindowRegistry(std::function<void()> restart);
    ~VynWindowRegistry() override;
    VynWindowRegistry(const VynWindowRegistry&) = delete;
    VynWindowRegistry& operator=(const VynWindowRegistry&) = delete;

    VynWindow* createMainWindow(const QVariantMap& options);
    VynWindow* main() const;
    // Destroys every window still alive, so that their pages save what they hold.
    void destroyAll();

    QWidget* mainWindow() const override;
    QList<QWidget*> windows() const override;
    QWebPage* pageOf(const QWidget* window) const override;
    QWidget* windowOf(const QWebPage* page) const override;
    QObject* createWindow(const QVariantMap& options) override;
    void restart() override;

private:
    VynWindow* newWindow(const QVariantMap& options);

    // Windows destroy themselves when they close; their entries then read null.
    QList<QPointer<VynWindow>> m_windows;
    QPointer<VynWindow> m_main;
    std::function<void()> m_restart;
};
