#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Checks a Qt binary resource file before the resource system reads it in place. The resource
// system trusts every offset in the file; a bundle that decrypts but holds a damaged file (the
// bundle format has no checksum) would make it read outside the buffer, or list a loop forever. The
// check walks the whole tree once: header, every node, name and data block inside the file, every
// name one path segment, every child after its one parent, only the flags the format knows.
//
// A compressed entry is expanded into one buffer of the size it declares when it is read. Each
// declared size must be one its compressed bytes can give (the ratio limit of its compression), and
// all of them together stay within `expansionBudget`.
class VynResourceTree
{
public:
    static constexpr qint64 expansionBudget = 512LL * 1024 * 1024;
    // The most one compressed byte can expand to: deflate's limit, and zstd's (run-length blocks of
    // four bytes for 128 KiB).
    static constexpr qint64 zlibMaximumRatio = 1032;
    static constexpr qint64 zstdMaximumRatio = 32768;

    // True for a sound file; otherwise `problem`, when given, says what is wrong in a few words.
    static bool isSound(const char* data, qint64 size, QString* problem = nullptr);

    // Where the data of a file lies in a sound resource file.
    struct FileData
    {
        qint64 offset;  // of its first byte
        qint64 size;
        bool compressed;
    };
    // The file at `path` (its names from the root, e.g. {"css", "app.css"}) of a resource file that
    // passed isSound; nothing when there is none.
    static std::optional<FileData> findFile(const char* data, qint64 size, const QStringList& path);
};
