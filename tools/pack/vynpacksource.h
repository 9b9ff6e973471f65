#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <set>
#include <utility>

// The files of a folder to pack, found by a walk that refuses what it cannot pack as it is: a name
// that is not valid UTF-8 or holds a character a resource collection cannot carry, a file too
// large for a bundle, a link that leads out of the folder (unless links are followed), a link
// loop, a broken link, something that is neither a file nor a folder, and anything unreadable.
// Entries whose names begin with "." are hidden: skipped, with their contents, unless asked for.
// Links inside the folder are packed as what they point to.
class VynPackSource
{
public:
    struct Options
    {
        bool followLinks = false;  // links out of the folder too
        bool hidden = false;       // pack hidden entries
    };

    struct File
    {
        QString alias;  // the path inside the bundle, relative to the folder
        QString path;   // where the file is read from
    };

    // The largest file a bundle can hold.
    static const qint64 maximumFileSize;

    VynPackSource(const QString& folder, const Options& options);

    // Walks the folder; false with a one-line reason in `error()`.
    bool scan();

    const QString& error() const { return m_error; }
    const QList<File>& files() const { return m_files; }  // sorted by alias
    qint64 size() const { return m_size; }
    const QStringList& skippedHidden() const { return m_skippedHidden; }
    bool hasIndexPage() const;

private:
    using FolderId = std::pair<quint64, quint64>;  // device and inode

    bool scanFolder(const QByteArray& path, const QString& alias, const FolderId& id,
                    std::set<FolderId>& open);
    bool scanEntry(const QByteArray& path, const QString& alias, std::set<FolderId>& open);
    bool fail(const QByteArray& path, const QString& reason);

    QByteArray m_root;      // as given
    QByteArray m_realRoot;  // without links, for the inside test
    Options m_options;
    QList<File> m_files;
    qint64 m_size = 0;
    QStringList m_skippedHidden;
    QString m_error;
};
