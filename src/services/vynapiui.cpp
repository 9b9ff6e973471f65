#include "vynapiui.h"

#include "vynwindowmanager.h"

#include <QWidget>

VynApiUI::VynApiUI(VynWindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
}

QObject* VynApiUI::appWindow() const
{
    return m_windows.mainWindow();
}

QObject* VynApiUI::createWindow(const QVariantMap& options)
{
    return m_windows.createWindow(options);
}
