#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Turns the platform's network interfaces into the records that script receives: one record per
// valid interface with its names, hardware address, six flag booleans and address records.
class VynNetInterfaces
{
public:
    // One interface record per valid interface, in the given order.
    static QVariantList records(const QList<QNetworkInterface>& interfaces);
    static QVariantMap interfaceRecord(const QNetworkInterface& iface);
    static QVariantMap attributes(QNetworkInterface::InterfaceFlags flags);
    // "prefix" always; "address" and "protocol" for IP entries; "scopeId" for IPv6 entries.
    static QVariantMap addressRecord(const QNetworkAddressEntry& entry);
    // The "hardwareAddress" of each record, leaving out empty and all-zero ones; duplicates stay.
    static QStringList hardwareAddresses(const QVariantList& records);
};
