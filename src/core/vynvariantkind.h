#pragma once

#include <QVariant>
#include <QVariantList>

// The kinds of values that settings and script hand over, by one rule whatever the toolkit's
// version. The toolkit converts between more types in Qt 6 than in Qt 5 (a string converts to a
// list of one string there), so code of ours asks here what a value is, never whether the toolkit
// can convert it.
class VynVariantKind
{
public:
    // A string.
    static bool isText(const QVariant& value);
    // A list: a QVariantList, or a QStringList (script arrays and JSON arrays arrive as either).
    static bool isList(const QVariant& value);
    // The elements of a list; none for a value of any other kind.
    static QVariantList elements(const QVariant& value);
};
