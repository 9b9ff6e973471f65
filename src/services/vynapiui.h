#pragma once

#include "vynsharedservice.h"

#include <QObject>
#include <QVariantMap>

class VynWindowManager;

// The UI service `Vyn.ui`: the application's main window and new windows.
// One instance per process, shared by every root script object.
class VynApiUI : public QObject, public VynSharedService<VynApiUI>
{
    Q_OBJECT
    Q_PROPERTY(QObject* appWindow READ appWindow)

public:
    VynApiUI(VynWindowManager& windows, QObject* parent);

public slots:
    QObject* appWindow() const;
    // A new hidden top-level window, independent of the window whose script asked for it.
    QObject* createWindow(const QVariantMap& options);

private:
    VynWindowManager& m_windows;
};
