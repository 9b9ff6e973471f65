#pragma once

#include <QObject>
#include <QPointer>

// The crypto service `Vyn.crypto`: message digests of data and files.
// One instance per process, shared by every root script object.
class VynApiCrypto : public QObject
{
    Q_OBJECT

public:
    explicit VynApiCrypto(QObject* parent);
    ~VynApiCrypto() override;

    static VynApiCrypto* instance(QObject* parent = nullptr);

private:
    static QPointer<VynApiCrypto> s_instance;
};
