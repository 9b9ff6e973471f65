#pragma once

#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// What is remembered of a window between runs: the client area in the normal state, the state it
// was in ("", "maximized" or "fullscreen"; a minimised window comes back normal) and the name of
// the screen it was on.
struct VynSavedWindow
{
    QRect geometry;
    QString state;
    QString screen;

    QJsonObject toJson() const;
    // Nothing for an object that is no saved window (a size below 1, a state of another name).
    static std::optional<VynSavedWindow> fromJson(const QJsonObject& json);

    // Where a saved client area goes on the screens there are now (their available areas, the
    // primary first): where it was when at least 64 by 32 pixels of it (all of it, when smaller)
    // lie on one of them; else centred on screen `preferred` (the primary when out of range),
    // shrunk to fit it.
    static QRect placedOnScreens(const QRect& geometry, const QList<QRect>& screens, int preferred);

    static constexpr int visibleWidth = 64;
    static constexpr int visibleHeight = 32;
};
