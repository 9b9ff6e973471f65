#pragma once

#include <QObject>
#include <QPointer>

// The file-system service `Vyn.io`: paths, reading, writing, listing, deletion and file dialogs.
// One instance per process, shared by every root script object.
class VynApiIO : public QObject
{
    Q_OBJECT

public:
    explicit VynApiIO(QObject* parent);
    ~VynApiIO() override;

    static VynApiIO* instance(QObject* parent = nullptr);

private:
    static QPointer<VynApiIO> s_instance;
};
