#pragma once

#include "vynscriptobject.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The network service `Vyn.net`: network interfaces and the application-wide proxy.
// Each document that has `Vyn` has one of its own.
class VynApiNet : public VynScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList interfaces READ interfaces)
    Q_PROPERTY(QStringList hardwareAddresses READ hardwareAddresses)

public:
    explicit VynApiNet(QObject* parent)
        : VynScriptObject(parent)
    {
    }

public slots:
    // One record per valid interface, queried afresh on every call.
    QVariantList interfaces() const;
    // The non-empty, non-zero hardware addresses of the valid interfaces, in interface order.
    QStringList hardwareAddresses() const;
    // The application-wide proxy from now on; see VynProxyFactory::apply.
    void setProxyConfig(const QVariantMap& config);
};
