#include "vynproxyfactory.h"

#include <QHostAddress>
#include <QNetworkProxyQuery>

#include <cmath>
#include <optional>

namespace {

// Destinations in these networks are reached directly, tested in this order.
const char* const exemptNetworks[] = {"192.168.0.0/16", "172.16.0.0/12", "10.0.0.0/8", "fc00::/7"};

bool isInExemptNetwork(const QHostAddress& address)
{
    // Parsed per call: nothing shared between the threads that ask.
    for (const char* network : exemptNetworks) {
        if (address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(network))))
            return true;
    }
    return false;
}

// The port that `value` names: a whole number from 1 to 65535, given as a number or as digits.
std::optional<quint16> portFrom(const QVariant& value)
{
    bool ok = false;
    const double port = value.toDouble(&ok);
    if (!ok || !(port >= 1 && port <= 65535) || port != std::floor(port))
        return std::nullopt;
    return quint16(port);
}

} // namespace

VynProxyFactory::VynProxyFactory(const QVariantMap& config)
    : m_proxy(proxyFromConfig(config))
{
}

VynProxyFactory::~VynProxyFactory() = default;

QList<QNetworkProxy> VynProxyFactory::queryProxy(const QNetworkProxyQuery& query)
{
    // An application-wide factory has to name "no proxy" explicitly: a default-type proxy in its
    // answer makes the socket layer fail the connection instead of connecting directly.
    if (isExempt(query))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return {m_proxy};
}

void VynProxyFactory::apply(const QVariantMap& config)
{
    const bool useSystem = config.isEmpty() || config.value(QStringLiteral("use_system")).toBool();
    if (useSystem)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    else
        QNetworkProxyFactory::setApplicationProxyFactory(new VynProxyFactory(config));
}

void VynProxyFactory::connectDirectly()
{
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

QNetworkProxy VynProxyFactory::proxyFromConfig(const QVariantMap& config)
{
    QNetworkProxy proxy;
    const bool socks = config.value(QStringLiteral("type")).toString() == QLatin1String("socks");
    proxy.setType(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy);

    const QString host = config.value(QStringLiteral("host")).toString();
    if (!host.isEmpty())
        proxy.setHostName(host);

    // A port that is no port leaves the proxy without one, so that requests through it fail
    // instead of reaching another port.
    const QVariant portValue = config.value(QStringLiteral("port"));
    const std::optional<quint16> port = portFrom(portValue);
    if (port)
        proxy.setPort(*port);
    else if (portValue.isValid())
        qWarning("Vyn: the proxy port %s is not a whole number from 1 to 65535; requests through "
                 "the proxy fail",
                 qPrintable(portValue.toString()));

    const QString user = config.value(QStringLiteral("username")).toString();
    if (!user.isEmpty()) {
        proxy.setUser(user);
        proxy.setPassword(config.value(QStringLiteral("password")).toString());
    }
    return proxy;
}

bool VynProxyFactory::isExempt(const QNetworkProxyQuery& query)
{
    const QString host = query.peerHostName();
    if (host == QLatin1String("localhost"))
        return true;
    if (query.protocolTag() == QLatin1String("qrc"))
        return true;
    QHostAddress address;
    if (!address.setAddress(host))
        return false;
    return isInExemptNetwork(address);
}
