#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariantMap>

// Geometry records as script sees them, and the arithmetic that places a window's frame.
class VynGeometry
{
public:
    static QVariantMap sizeRecord(const QSize& size);          // "w", "width", "h", "height"
    static QVariantMap positionRecord(const QPoint& position);  // "x", "y"
    static QVariantMap geometryRecord(const QRect& rect);       // both of the above
    static QVariantMap screenSizeRecord(const QSize& size);    // "width", "height"

    // A width from "width", or from "w" when "width" reads 0; a height likewise.
    static int widthFrom(const QVariantMap& record);
    static int heightFrom(const QVariantMap& record);
    static QPoint positionFrom(const QVariantMap& record);
    static bool hasSize(const QVariantMap& record);
    static bool hasPosition(const QVariantMap& record);

    // The largest coordinate a window's position or size may have (the toolkit's largest widget
    // size), so that a position plus a size always fits an int.
    static constexpr int maximumCoordinate = (1 << 24) - 1;
    static QPoint clampedPosition(const QPoint& position);
    static QSize clampedSize(const QSize& size);

    // Where the frame goes so that the client area's top-left corner lands on `clientTarget`.
    static QPoint framePositionFor(const QPoint& clientTarget, const QRect& frame,
                                   const QRect& client);
    // Where the frame goes so that a client-sized rectangle there is centred on the screen.
    static QPoint centeredFramePosition(const QRect& screen, const QSize& client);

    // The most pixels a screenshot may have: 2^26 (64 Mi, such as 8192 x 8192), 256 MiB at four
    // bytes a pixel.
    static constexpr qint64 maximumScreenshotPixels = qint64(1) << 26;
    static bool fitsScreenshotBudget(const QSize& size);
};
