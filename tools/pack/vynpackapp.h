#pragma once

#include <QString>

class VynPack;

// vyn-pack app APPDIR -o OUTDIR [--format deb|tar]: packs the application that APPDIR/vyn.json
// describes into its bundle and writes the tree it installs (VynPackageTree) as a Debian package
// (dpkg-deb) or as a tarball of the same tree. Prints the package's path.
class VynPackApp
{
public:
    explicit VynPackApp(const VynPack& pack);

    int run(const QString& appFolder, const QString& outFolder, const QString& format) const;

private:
    bool buildDeb(const QString& stage, const QString& package, QString* error) const;
    bool buildTar(const QString& stage, const QString& package, QString* error) const;

    const VynPack& m_pack;
};
