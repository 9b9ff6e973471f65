#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class VynFolderWatcher;
class VynWindow;
class VynWindowRegistry;

// Developer mode, from the launch settings: with "developerMode" every window has the developer
// tools and the context menu, and the inspector and reload keys (VynDeveloperTools); with
// "watchFiles" a change to any file under the entry point's folder reloads every window that shows
// a page from that folder. With neither, windows are as their option records make them.
class VynDeveloperMode
{
public:
    VynDeveloperMode(const QVariantMap& settings, const VynWindowRegistry& windows);
    ~VynDeveloperMode();
    VynDeveloperMode(const VynDeveloperMode&) = delete;
    VynDeveloperMode& operator=(const VynDeveloperMode&) = delete;

    // The record a new window is built from: in developer mode with developer tools and the
    // context menu.
    QVariantMap windowOptions(const QVariantMap& options) const;
    // Gives a new window the developer keys, in developer mode; the main window is shown when its
    // page throws while it is hidden.
    void equip(VynWindow& window, bool main) const;

    // The folder of the entry point when it is a local file; empty, with `why` set, otherwise.
    static QString entryFolder(const QVariantMap& settings, QString* why);

private:
    void watch(const QVariantMap& settings);
    // Says once how many paths the system refused to watch, and again when that changes.
    void reportUnwatched();
    void reloadPagesFrom(const QString& folder) const;

    const bool m_tools;
    const VynWindowRegistry& m_windows;
    std::unique_ptr<VynFolderWatcher> m_watcher;
    int m_reportedUnwatched = 0;
};
