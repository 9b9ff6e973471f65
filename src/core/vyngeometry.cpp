#include "vyngeometry.h"

#include <QtGlobal>

static int intValue(const QVariantMap& record, const char* key)
{
    return record.value(QLatin1String(key)).toInt();
}

static int longOrShort(const QVariantMap& record, const char* longKey, const char* shortKey)
{
    const int value = intValue(record, longKey);
    return value != 0 ? value : intValue(record, shortKey);
}

QVariantMap VynGeometry::sizeRecord(const QSize& size)
{
    return {{QStringLiteral("w"), size.width()},
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("h"), size.height()},
            {QStringLiteral("height"), size.height()}};
}

QVariantMap VynGeometry::positionRecord(const QPoint& position)
{
    return {{QStringLiteral("x"), position.x()}, {QStringLiteral("y"), position.y()}};
}

QVariantMap VynGeometry::geometryRecord(const QRect& rect)
{
    QVariantMap record = sizeRecord(rect.size());
    record.insert(positionRecord(rect.topLeft()));
    return record;
}

QVariantMap VynGeometry::screenSizeRecord(const QSize& size)
{
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

int VynGeometry::widthFrom(const QVariantMap& record)
{
    return longOrShort(record, "width", "w");
}

int VynGeometry::heightFrom(const QVariantMap& record)
{
    return longOrShort(record, "height", "h");
}

QPoint VynGeometry::positionFrom(const QVariantMap& record)
{
    return QPoint(intValue(record, "x"), intValue(record, "y"));
}

bool VynGeometry::hasSize(const QVariantMap& record)
{
    const bool hasWidth
        = record.contains(QStringLiteral("width")) || record.contains(QStringLiteral("w"));
    const bool hasHeight
        = record.contains(QStringLiteral("height")) || record.contains(QStringLiteral("h"));
    return hasWidth && hasHeight;
}

bool VynGeometry::hasPosition(const QVariantMap& record)
{
    return record.contains(QStringLiteral("x")) && record.contains(QStringLiteral("y"));
}

static int clamped(int value, int lowest)
{
    return qBound(lowest, value, VynGeometry::maximumCoordinate);
}

QPoint VynGeometry::clampedPosition(const QPoint& position)
{
    return QPoint(clamped(position.x(), -maximumCoordinate), clamped(position.y(), -maximumCoordinate));
}

QSize VynGeometry::clampedSize(const QSize& size)
{
    return QSize(clamped(size.width(), 0), clamped(size.height(), 0));
}

QPoint VynGeometry::framePositionFor(const QPoint& clientTarget, const QRect& frame,
                                     const QRect& client)
{
    return clientTarget + (frame.topLeft() - client.topLeft());
}

QPoint VynGeometry::centeredFramePosition(const QRect& screen, const QSize& client)
{
    // QRect's right() and bottom() are left + width - 1 and top + height - 1.
    const int cx = (screen.left() + screen.right()) / 2;
    const int cy = (screen.top() + screen.bottom()) / 2;
    const int hx = (client.width() - 1) / 2;
    const int hy = (client.height() - 1) / 2;
    return QPoint(cx - hx, cy - hy);
}

bool VynGeometry::fitsScreenshotBudget(const QSize& size)
{
    return size.width() >= 0 && size.height() >= 0
        && qint64(size.width()) * size.height() <= maximumScreenshotPixels;
}
