#pragma once

#include <QString>
#include <QVector>

// One <script> element of an HTML document, as the document's text holds it.
struct VynScriptElement
{
    enum class Kind { Classic, Module, Data };  // Data: a type the engine does not run

    Kind kind = Kind::Classic;
    QString src;          // null without a src attribute
    bool noModule = false;
    int tagOffset = 0;    // the '<' of the start tag
    int textOffset = 0;   // the first character of the inline text
    QString text;
};

// Finds the script elements of an HTML document: start tags outside comments, their attributes,
// and their text up to the first `</script`, as the HTML tokenizer reads script data.
class VynHtmlScripts
{
public:
    static QVector<VynScriptElement> find(const QString& html);
    // The kind of script a `type` attribute names (null: no attribute).
    static VynScriptElement::Kind kindOfType(const QString& type);
};
