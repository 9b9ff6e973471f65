#pragma once

#include <QObject>
#include <QPointer>

// The system service `Vyn.sys`: platform facts, running programs and the environment.
// One instance per process, shared by every root script object.
class VynApiSystem : public QObject
{
    Q_OBJECT

public:
    explicit VynApiSystem(QObject* parent);
    ~VynApiSystem() override;

    static VynApiSystem* instance(QObject* parent = nullptr);

private:
    static QPointer<VynApiSystem> s_instance;
};
