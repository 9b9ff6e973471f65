/*
 * Turns an application's manifest into the text of its package's Description field. field() puts
 * the synopsis first and the wrapped paragraphs after it; synopsis() takes the manifest's own
 * description if it passes fitsAsSynopsis() and otherwise builds a line from the name.
 */
#include "vynpackagedescription.h"

#include <QRegularExpression>

namespace {

// What every package of an application says about itself.
QString aboutThePackage(const VynAppManifest& manifest)
{
    return QStringLiteral("%1 is an application written in HTML and script that runs in the Vyn "
                          "runtime. This package holds its launcher %2, its desktop entry and its "
                          "pages, packed into a bundle.")
        .arg(manifest.name(), manifest.command());
}

} // namespace

// "A note editor" is refused for its article, while "Another editor" passes, as a space must
// follow the article. The command is escaped to be matched literally and must end at a word's end:
// with the command note, "Note editor" is refused and "Notebook editor" is not.
bool VynPackageDescription::fitsAsSynopsis(const QString& text, const QString& command)
{
    static const QRegularExpression article(QStringLiteral("^(an?|the)\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression startsWithCommand(
        QStringLiteral("^%1\\b").arg(QRegularExpression::escape(command)),
        QRegularExpression::CaseInsensitiveOption);
    return !text.isEmpty() && text.size() <= maximumWidth && text.contains(QLatin1Char(' '))
        && !article.match(text).hasMatch() && !startsWithCommand.match(text).hasMatch();
}

QString VynPackageDescription::synopsis(const VynAppManifest& manifest)
{
    const QString description = manifest.description().simplified();
    if (fitsAsSynopsis(description, manifest.command()))
        return description;
    // The fixed words take 39 characters, so a name of up to 41 fits; a longer one is left out.
    const QString named = QStringLiteral("desktop application %1 on the Vyn runtime")
                              .arg(manifest.name());
    return named.size() <= maximumWidth ? named
                                        : QStringLiteral("desktop application on the Vyn runtime");
}

// With width 5, "aa bb cc" gives "aa bb" and "cc": 2 + 1 + 2 just fits, 5 + 1 + 2 does not. Empty
// text gives no lines.
QStringList VynPackageDescription::wrap(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString VynPackageDescription::field(const VynAppManifest& manifest)
{
    const QString synopsis = VynPackageDescription::synopsis(manifest);
    QStringList paragraphs;
    const QString description = manifest.description().simplified();
    if (!description.isEmpty() && description != synopsis)
        paragraphs << description;
    // Added in every case, so the extended description has text even when the manifest has no
    // description.
    paragraphs << aboutThePackage(manifest);
    QStringList lines{ synopsis };
    for (const QString& paragraph : paragraphs) {
        if (lines.size() > 1)
            lines << QStringLiteral(" .");
        // One less than the maximum leaves room for the space in front.
        for (const QString& line : wrap(paragraph, maximumWidth - 1))
            lines << QLatin1Char(' ') + line;
    }
    return lines.join(QLatin1Char('\n'));
}
