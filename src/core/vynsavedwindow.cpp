#include "vynsavedwindow.h"

#include "vyngeometry.h"

#include <QStringList>

#include <algorithm>

namespace {

const QStringList savedStates{QString(), QStringLiteral("maximized"), QStringLiteral("fullscreen")};

bool showsEnoughOn(const QRect& geometry, const QRect& screen)
{
    const QRect shown = geometry.intersected(screen);
    return shown.width() >= std::min(VynSavedWindow::visibleWidth, geometry.width())
           && shown.height() >= std::min(VynSavedWindow::visibleHeight, geometry.height());
}

}  // namespace

QJsonObject VynSavedWindow::toJson() const
{
    return QJsonObject{{QStringLiteral("x"), geometry.x()},
                       {QStringLiteral("y"), geometry.y()},
                       {QStringLiteral("width"), geometry.width()},
                       {QStringLiteral("height"), geometry.height()},
                       {QStringLiteral("state"), state},
                       {QStringLiteral("screen"), screen}};
}

std::optional<VynSavedWindow> VynSavedWindow::fromJson(const QJsonObject& json)
{
    const auto number = [&json](const char* key) {
        return json.value(QLatin1String(key)).toDouble();
    };
    const QPoint position(int(std::clamp(number("x"), -double(VynGeometry::maximumCoordinate),
                                         double(VynGeometry::maximumCoordinate))),
                          int(std::clamp(number("y"), -double(VynGeometry::maximumCoordinate),
                                         double(VynGeometry::maximumCoordinate))));
    const double width = number("width");
    const double height = number("height");
    const QString state = json.value(QStringLiteral("state")).toString();
    if (!(width >= 1 && height >= 1) || !savedStates.contains(state))
        return std::nullopt;
    const QSize size = VynGeometry::clampedSize(
        QSize(int(std::min(width, double(VynGeometry::maximumCoordinate))),
              int(std::min(height, double(VynGeometry::maximumCoordinate)))));
    return VynSavedWindow{QRect(position, size), state,
                          json.value(QStringLiteral("screen")).toString()};
}

QRect VynSavedWindow::placedOnScreens(const QRect& geometry, const QList<QRect>& screens,
                                      int preferred)
{
    const auto showsEnough = [&geometry](const QRect& screen) {
        return showsEnoughOn(geometry, screen);
    };
    if (screens.isEmpty() || std::any_of(screens.cbegin(), screens.cend(), showsEnough))
        return geometry;
    const QRect screen = screens.value(preferred, screens.first());
    QRect placed(QPoint(), geometry.size().boundedTo(screen.size()));
    placed.moveCenter(screen.center());
    return placed;
}
