#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where vyn-pack finds what it needs at run time, so that it works wherever it is installed: the
// toolkit's resource compiler and the bundle key set. Nothing of the build tree is compiled in.
class VynPackLocations
{
public:
    // `given` (--rcc-tool) when not empty; otherwise the first of rccCandidates() that is an
    // executable file. On failure `error` names every place that was looked at.
    static std::optional<QString> rccTool(const QString& given, QString* error);
    // rcc beside vyn-pack, then in the tools folder of the toolkit installation that vyn-pack runs
    // on (the binaries of Qt 5, the library executables of Qt 6), then in that toolkit's standard
    // Debian location.
    static QStringList rccCandidates();

    // `given` (--keys) when not empty, else $VYN_KEY_DIR when set, else installedKeyDirectory()
    // when it exists. Otherwise `error` is one line naming all three.
    static std::optional<QString> keyDirectory(const QString& given, QString* error);
    // The key folder that the build configured for an installation, relative to vyn-pack's own
    // folder unless it was configured as an absolute path.
    static QString installedKeyDirectory();
};
