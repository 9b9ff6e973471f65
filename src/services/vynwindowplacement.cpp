#include "vynwindowplacement.h"

#include "vyngeometry.h"
#include "vynwindownames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void VynWindowPlacement::applyOptions(QWidget& window, const QVariantMap& options)
{
    if (VynGeometry::hasPosition(options))
        moveClientTo(window, VynGeometry::positionFrom(options));
    if (VynGeometry::hasSize(options))
        resizeClient(window,
                     QSize(VynGeometry::widthFrom(options), VynGeometry::heightFrom(options)));
    window.setWindowState(VynWindowNames::stateNamed(options.value(QStringLiteral("state")).toString()));
    window.setWindowTitle(options.value(QStringLiteral("title")).toString());
    setTypeNamed(window, options.value(QStringLiteral("type")).toString());
}

void VynWindowPlacement::moveClientTo(QWidget& window, const QPoint& position)
{
    window.move(VynGeometry::framePositionFor(VynGeometry::clampedPosition(position),
                                              window.frameGeometry(), window.geometry()));
}

void VynWindowPlacement::resizeClient(QWidget& window, const QSize& size)
{
    window.resize(VynGeometry::clampedSize(size));
}

void VynWindowPlacement::setClientGeometry(QWidget& window, const QPoint& position,
                                           const QSize& size)
{
    window.setGeometry(
        QRect(VynGeometry::clampedPosition(position), VynGeometry::clampedSize(size)));
}

void VynWindowPlacement::centre(QWidget& window)
{
    window.move(VynGeometry::centeredFramePosition(screen(), window.geometry().size()));
}

QRect VynWindowPlacement::screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

void VynWindowPlacement::setTypeNamed(QWidget& window, const QString& type)
{
    const Qt::WindowType windowType = VynWindowNames::typeNamed(type);
    if (windowType != Qt::Widget)
        window.setWindowFlags(windowType);
}
