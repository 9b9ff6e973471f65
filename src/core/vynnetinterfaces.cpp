#include "vynnetinterfaces.h"

#include <QHostAddress>

QVariantList VynNetInterfaces::records(const QList<QNetworkInterface>& interfaces)
{
    QVariantList result;
    for (const QNetworkInterface& iface : interfaces) {
        if (iface.isValid())
            result.append(interfaceRecord(iface));
    }
    return result;
}

QVariantMap VynNetInterfaces::interfaceRecord(const QNetworkInterface& iface)
{
    QVariantList addresses;
    const QList<QNetworkAddressEntry> entries = iface.addressEntries();
    for (const QNetworkAddressEntry& entry : entries)
        addresses.append(addressRecord(entry));

    return {
        {QStringLiteral("fullName"), iface.humanReadableName()},
        {QStringLiteral("hardwareAddress"), iface.hardwareAddress()},
        {QStringLiteral("name"), iface.name()},
        {QStringLiteral("attributes"), attributes(iface.flags())},
        {QStringLiteral("addresses"), addresses},
    };
}

QVariantMap VynNetInterfaces::attributes(QNetworkInterface::InterfaceFlags flags)
{
    return {
        {QStringLiteral("up"), flags.testFlag(QNetworkInterface::IsUp)},
        {QStringLiteral("running"), flags.testFlag(QNetworkInterface::IsRunning)},
        {QStringLiteral("canBroadcast"), flags.testFlag(QNetworkInterface::CanBroadcast)},
        {QStringLiteral("loopback"), flags.testFlag(QNetworkInterface::IsLoopBack)},
        {QStringLiteral("p2p"), flags.testFlag(QNetworkInterface::IsPointToPoint)},
        {QStringLiteral("canMulticast"), flags.testFlag(QNetworkInterface::CanMulticast)},
    };
}

QVariantMap VynNetInterfaces::addressRecord(const QNetworkAddressEntry& entry)
{
    QVariantMap record{{QStringLiteral("prefix"), entry.prefixLength()}};
    const QHostAddress ip = entry.ip();
    switch (ip.protocol()) {
    case QAbstractSocket::IPv4Protocol:
        record.insert(QStringLiteral("address"), ip.toString());
        record.insert(QStringLiteral("protocol"), QStringLiteral("ipv4"));
        break;
    case QAbstractSocket::IPv6Protocol:
        // The text form carries the scope as a "%" suffix; script gets it as "scopeId" instead.
        record.insert(QStringLiteral("address"), ip.toString().section(QLatin1Char('%'), 0, 0));
        record.insert(QStringLiteral("protocol"), QStringLiteral("ipv6"));
        record.insert(QStringLiteral("scopeId"), ip.scopeId());
        break;
    default:
        break;
    }
    return record;
}

QStringList VynNetInterfaces::hardwareAddresses(const QVariantList& records)
{
    QStringList result;
    for (const QVariant& record : records) {
        const QString address = record.toMap().value(QStringLiteral("hardwareAddress")).toString();
        if (!address.isEmpty() && address != QLatin1String("00:00:00:00:00:00"))
            result.append(address);
    }
    return result;
}
