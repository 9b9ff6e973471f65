#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QVariantMap>

// The application-wide proxy chosen by script: one configured HTTP or SOCKS5 proxy, bypassed for
// "localhost", for resources ("qrc") and for address literals in the private networks.
//
// queryProxy runs on whichever thread opens a connection. It reads only the proxy fixed at
// construction and otherwise works on local values, so it needs no lock.
class VynProxyFactory : public QNetworkProxyFactory
{
public:
    explicit VynProxyFactory(const QVariantMap& config);
    ~VynProxyFactory() override;

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

    // Puts `config` in force process-wide: the platform's settings for an empty map or a true
    // "use_system", otherwise a new factory built from it.
    static void apply(const QVariantMap& config);

    // Direct connections process-wide, whatever the platform's proxy settings (such as
    // http_proxy) say: what is in force from start-up until script first calls apply.
    static void connectDirectly();

    static QNetworkProxy proxyFromConfig(const QVariantMap& config);
    static bool isExempt(const QNetworkProxyQuery& query);

private:
    const QNetworkProxy m_proxy;
};
