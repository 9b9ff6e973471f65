#pragma once

#include "vynappmanifest.h"

#include <QByteArray>
#include <QDir>
#include <QFileDevice>
#include <QString>

// The files that an application's package installs, staged under a root folder as they will lie
// under "/": the launcher usr/bin/COMMAND with its manual page, the bundle with its launch settings
// in usr/share/COMMAND/, the desktop entry, the icon in the hicolor theme, the copyright and the
// changelog; for a Debian package also DEBIAN/control. Every folder is 0755, every file 0644, the
// launcher 0755.
class VynPackageTree
{
public:
    VynPackageTree(const VynAppManifest& manifest, const QString& appFolder, const QString& root);

    // The entry point and the icon exist in the application folder, and the icon suits the
    // hicolor theme (an SVG, or a square PNG of one of its sizes).
    bool check(QString* error) const;
    // Where the bundle goes, and its folder. The bundle is written before the tree, so that its
    // size counts.
    QString bundlePath() const;
    bool makeBundleFolder(QString* error) const;
    // Writes every file but the bundle.
    bool write(QString* error) const;
    // DEBIAN/control, depending on the runtime's package of `runtimeVersion` or later.
    bool writeControl(const QString& runtimeVersion, QString* error) const;

private:
    // The launcher's text for the manifest's command and URL schemes.
    static QByteArray launcher(const VynAppManifest& manifest);
    static QByteArray desktopEntry(const VynAppManifest& manifest);
    bool writeFile(const QString& relativePath, const QByteArray& content, QString* error,
                   QFileDevice::Permissions extra = {}) const;
    bool makeFolder(const QString& relativePath, QString* error) const;
    bool copyIcon(QString* error) const;
    QString iconFolder(QString* error) const;
    QByteArray settingsJson() const;
    QByteArray copyright() const;
    QByteArray changelog() const;
    QByteArray manualPage() const;
    qint64 installedKilobytes() const;

    const VynAppManifest m_manifest;
    const QDir m_app;
    const QDir m_root;
};
