#include "vynhtmlscripts.h"

#include <QMap>
#include <QSet>
#include <QStringView>

#include <algorithm>

namespace {

// The `length` characters of `html` from `offset` (at most its size) on, fewer at its end.
QStringView part(const QString& html, int offset, int length)
{
    return QStringView(html).mid(offset, std::min<qsizetype>(length, html.size() - offset));
}

bool isTagEnd(QChar c)
{
    return c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('/');
}

// Whether `name` (lower case) starts a tag at `offset`, e.g. "<script" or "</script".
bool tagAt(const QString& html, int offset, const QString& name)
{
    return part(html, offset, name.size()).compare(name, Qt::CaseInsensitive) == 0
        && (offset + name.size() >= html.size() || isTagEnd(html.at(offset + name.size())));
}

// Reads the attributes of a start tag from just after its name to after its '>'.
QMap<QString, QString> readAttributes(const QString& html, int* pos)
{
    QMap<QString, QString> attributes;
    int i = *pos;
    while (i < html.size() && html.at(i) != QLatin1Char('>')) {
        if (html.at(i).isSpace() || html.at(i) == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const int nameStart = i;
        while (i < html.size() && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>')
               && html.at(i) != QLatin1Char('=') && html.at(i) != QLatin1Char('/'))
            ++i;
        const QString name = html.mid(nameStart, i - nameStart).toLower();
        while (i < html.size() && html.at(i).isSpace())
            ++i;
        QString value = QStringLiteral("");
        if (i < html.size() && html.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < html.size() && html.at(i).isSpace())
                ++i;
            const QChar quote = i < html.size() ? html.at(i) : QChar();
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const int end = html.indexOf(quote, i + 1);
                const int stop = end < 0 ? html.size() : end;
                value = html.mid(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const int valueStart = i;
                while (i < html.size() && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>'))
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        if (!attributes.contains(name))
            attributes.insert(name, value);
    }
    *pos = qMin(i + 1, html.size());
    return attributes;
}

} // namespace

VynScriptElement::Kind VynHtmlScripts::kindOfType(const QString& type)
{
    static const QSet<QString> javaScriptTypes{
        QStringLiteral("application/ecmascript"), QStringLiteral("application/javascript"),
        QStringLiteral("application/x-ecmascript"), QStringLiteral("application/x-javascript"),
        QStringLiteral("text/ecmascript"), QStringLiteral("text/javascript"),
        QStringLiteral("text/javascript1.0"), QStringLiteral("text/javascript1.1"),
        QStringLiteral("text/javascript1.2"), QStringLiteral("text/javascript1.3"),
        QStringLiteral("text/javascript1.4"), QStringLiteral("text/javascript1.5"),
        QStringLiteral("text/jscript"), QStringLiteral("text/livescript"),
        QStringLiteral("text/x-ecmascript"), QStringLiteral("text/x-javascript")
    };
    const QString name = type.trimmed().toLower();
    if (type.isNull() || name.isEmpty() || javaScriptTypes.contains(name))
        return VynScriptElement::Kind::Classic;
    if (name == QLatin1String("module"))
        return VynScriptElement::Kind::Module;
    return VynScriptElement::Kind::Data;
}

QVector<VynScriptElement> VynHtmlScripts::find(const QString& html)
{
    static const QString open = QStringLiteral("<script");
    static const QString close = QStringLiteral("</script");
    QVector<VynScriptElement> scripts;
    int i = 0;
    while (i < html.size()) {
        if (part(html, i, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        if (!tagAt(html, i, open)) {
            ++i;
            continue;
        }
        VynScriptElement script;
        script.tagOffset = i;
        i += open.size();
        const QMap<QString, QString> attributes = readAttributes(html, &i);
        script.kind = kindOfType(attributes.value(QStringLiteral("type")));
        if (attributes.contains(QStringLiteral("src")))
            script.src = attributes.value(QStringLiteral("src")).trimmed();
        script.noModule = attributes.contains(QStringLiteral("nomodule"));
        script.textOffset = i;
        int end = i;
        while (end < html.size() && !tagAt(html, end, close))
            ++end;
        script.text = html.mid(i, end - i);
        scripts.append(script);
        i = end;
    }
    return scripts;
}
