#pragma once

#include "vynkeyset.h"
#include "vynpacksource.h"

#include <QString>
#include <QStringList>

#include <optional>

// The vyn-pack command line: packs a folder or wraps a resource file into a bundle, writes a
// new key set, lists a bundle's files, or packages an application (VynPackApp). Errors are one
// line on stderr and a non-zero result.
class VynPack
{
public:
    static int run(const QStringList& arguments);

    // Packs `folder` into `bundle`, leaving out the bundle itself and whatever `leftOut` names
    // (files or folders) should they lie inside the folder.
    int packFolder(const QString& folder, const QString& bundle,
                   const QStringList& leftOut = QStringList()) const;

private:
    struct Options
    {
        bool check = true;     // the scripts compile in the engine before a folder is packed
        bool compress = true;  // the resource compiler compresses what it can
        VynPackSource::Options source;
        QString rccTool;       // --rcc-tool; empty: rcc is looked for
    };

    // `keysOption` is the value of --keys, empty when not given.
    VynPack(const QString& keysOption, const Options& options);

    int wrapResourceFile(const QString& rccFile, const QString& bundle) const;
    int list(const QString& bundle) const;
    int keygen(const QString& dir) const;

    // The key set: for writing bundles only its public half (and the iv) is read, so a key folder
    // without the private key will do; for opening them the whole set.
    enum class KeyUse { Writing, Opening };
    std::optional<VynKeySet> keys(KeyUse use) const;
    // The key set for writing `bundle`, once the bundle's folder is there; nothing, said, when
    // either fails.
    std::optional<VynKeySet> writingTo(const QString& bundle) const;
    bool writeBundle(const VynKeySet& keySet, const QString& rccFile, const QString& bundle,
                     bool carriesDigest) const;

    // The checker's verdict on the folder's scripts; false with the reason said when packing stops.
    bool scriptsCompile(const QString& folder) const;
    void noteUnchecked(const QString& folder) const;
    bool contentsWillDo(const VynPackSource& source, const QString& folder) const;
    QString compile(const VynPackSource& source, const QString& folder, const QString& work,
                    const QString& rccPath) const;

    QString m_keyDirError;  // why there is no key folder, when m_keyDir is empty
    QString m_keyDir;
    Options m_options;
};
