#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>

class QWidget;

// Where a top-level window is and what it looks like, in the terms of a window option record and
// of script: sizes and positions are those of the client area (inside the frame), kept within the
// range that VynGeometry allows.
class VynWindowPlacement
{
public:
    // Position, size, state, title and type from a window option record, in that order; keys that
    // the record lacks change nothing (a missing state or title gives the normal state or none).
    static void applyOptions(QWidget& window, const QVariantMap& options);

    static void moveClientTo(QWidget& window, const QPoint& position);
    static void resizeClient(QWidget& window, const QSize& size);
    // Position and size apart: script's values fit a rectangle only once they are clamped.
    static void setClientGeometry(QWidget& window, const QPoint& position, const QSize& size);
    // Centres the window on the primary screen.
    static void centre(QWidget& window);
    // The primary screen's whole rectangle.
    static QRect screen();
    // One of the type names; any other name changes nothing. The toolkit hides a window whose type
    // changes.
    static void setTypeNamed(QWidget& window, const QString& type);
};
