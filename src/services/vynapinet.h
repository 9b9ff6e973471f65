#pragma once

#include <QObject>
#include <QPointer>

// The network service `Vyn.net`: network interfaces and the application-wide proxy.
// One instance per process, shared by every root script object.
class VynApiNet : public QObject
{
    Q_OBJECT

public:
    explicit VynApiNet(QObject* parent);
    ~VynApiNet() override;

    static VynApiNet* instance(QObject* parent = nullptr);

private:
    static QPointer<VynApiNet> s_instance;
};
