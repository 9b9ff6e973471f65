#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// File names and paths between the system, where they are bytes, and script, where they are
// UTF-16 text, without loss in either direction and whatever the locale says.
//
// Bytes that are valid UTF-8 become the text they encode. Every other byte becomes the
// replacement character U+FFFD followed by the byte's value in two lowercase hexadecimal digits
// ("\uFFFDff" for the byte 0xFF), and a U+FFFD that a name really holds is written as the three
// bytes of its own UTF-8 form ("\uFFFDef\uFFFDbf\uFFFDbd"). Back to bytes, U+FFFD followed by two
// lowercase hexadecimal digits is that byte again; everything else is encoded as UTF-8. So a name
// read from a directory and handed back names the same file, and two different names never give
// the same text.
class VynFileName
{
public:
    static QString fromBytes(const QByteArray& bytes);
    // The path of a local file's URL in that form, from the URL's own bytes (a name that is not
    // UTF-8 keeps its bytes); empty for a URL that names no local file.
    static QString fromFileUrl(const QUrl& url);

    // Nothing for text that no name can hold: a NUL character, an unpaired surrogate, or more than
    // maximumPathLength characters (the system takes paths of a few thousand bytes).
    static std::optional<QByteArray> toBytes(const QString& text);

    // Whether something exists at the path that `text` names, links followed: a link to nothing
    // does not exist, nor does anything at a path that no name can hold.
    static bool exists(const QString& text);

    // A path that begins with ":" (":/index.html") names a file of the loaded bundles, which the
    // toolkit's resource system holds in memory: it is read through the toolkit and never written.
    static bool isResource(const QString& path);

    static constexpr char16_t escape = 0xFFFD;
    static constexpr int maximumPathLength = 1 << 20;
};
