#pragma once

#include <QKeySequence>

// The key sequence of a standard key number as menus give it to actions: the platform's convention,
// and where the platform binds nothing to the key (X11 without a desktop environment has no Save As
// or Quit, for example), the runtime's own binding from the table that docs/api.md lists, so that
// the documented shortcuts hold on every platform.
class VynStandardKeys
{
public:
    // Empty for UnknownKey and for a number that names no standard key.
    static QKeySequence sequenceFor(int standardKey);
    // The runtime's own binding of the key, used where the platform has none.
    static QKeySequence fallbackFor(QKeySequence::StandardKey key);
};
