#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

// The UI service `Vyn.ui`: the application's main window and new windows.
// One instance per process, shared by every root script object.
class VynApiUI : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* appWindow READ appWindow)

public:
    explicit VynApiUI(QObject* parent);
    ~VynApiUI() override;

    static VynApiUI* instance(QObject* parent = nullptr);

public slots:
    QObject* appWindow() const;
    // A new hidden top-level window, independent of the window whose script asked for it.
    QObject* createWindow(const QVariantMap& options);

private:
    static QPointer<VynApiUI> s_instance;
};
