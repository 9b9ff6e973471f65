#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <set>

#include <sys/stat.h>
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
        QStringList leftOut;       // files and folders never packed: the packer's own output
    };

    // What a file is at one moment: which file, its size and its times.
    struct FileState
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;

        bool operator==(const FileState& other) const;
    };

    struct File
    {
        QString alias;  // the path inside the bundle, relative to the folder
        QString path;   // where the file is read from
        FileState state;  // as the walk found it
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
    // The entries left out because Options::leftOut names them, by their path in the folder.
    const QStringList& leftOut() const { return m_leftOut; }
    // The first file that is not as the walk found it (another program wrote it meanwhile), by the
    // path it is read from; empty when none changed.
    QString changedFile() const;

private:
    using FolderId = std::pair<quint64, quint64>;  // device and inode

    bool scanFolder(const QByteArray& path, const QString& alias, const FolderId& id,
                    std::set<FolderId>& open);
    bool scanEntry(const QByteArray& path, const QString& alias, std::set<FolderId>& open);
    bool fail(const QByteArray& path, const QString& reason);
    bool isLeftOut(const struct stat& info) const;

    QByteArray m_root;      // as given
    QByteArray m_realRoot;  // without links, for the inside test
    Options m_options;
    QList<File> m_files;
    qint64 m_size = 0;
    QStringList m_skippedHidden;
    std::set<FolderId> m_leftOutIds;
    QStringList m_leftOut;
    QString m_error;
};
