#include "vynapinet.h"
#include "vynnetinterfaces.h"

#include <QHostAddress>
#include <QtTest>

namespace {

QNetworkAddressEntry entryFor(const QString& address, int prefix)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(address));
    entry.setPrefixLength(prefix);
    return entry;
}

QVariantMap recordWithHardwareAddress(const QString& address)
{
    return {{"name", "if"}, {"hardwareAddress", address}};
}

} // namespace

class TestVynNetInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void attributes_data();
    void attributes();
    void addressRecord_data();
    void addressRecord();
    void invalidInterfacesAreLeftOut();
    void loopbackInterfaceOfThisMachine();
    void hardwareAddresses_data();
    void hardwareAddresses();
    void propertyAndSlotAgree();
};

void TestVynNetInterfaces::attributes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("trueKeys");

    QTest::newRow("no flags") << 0 << QStringList();
    QTest::newRow("up") << 0x1 << QStringList{"up"};
    QTest::newRow("running") << 0x2 << QStringList{"running"};
    QTest::newRow("broadcast") << 0x4 << QStringList{"canBroadcast"};
    QTest::newRow("loopback") << 0x8 << QStringList{"loopback"};
    QTest::newRow("point to point") << 0x10 << QStringList{"p2p"};
    QTest::newRow("multicast") << 0x20 << QStringList{"canMulticast"};
    QTest::newRow("typical loopback") << (0x1 | 0x2 | 0x8)
                                      << QStringList{"loopback", "running", "up"};
    QTest::newRow("all six") << 0x3f
                             << QStringList{"canBroadcast", "canMulticast", "loopback", "p2p",
                                            "running", "up"};
}

void TestVynNetInterfaces::attributes()
{
    QFETCH(int, flags);
    QFETCH(QStringList, trueKeys);

    const QVariantMap attributes =
        VynNetInterfaces::attributes(QNetworkInterface::InterfaceFlags(flags));
    QCOMPARE(attributes.keys(),
             (QStringList{"canBroadcast", "canMulticast", "loopback", "p2p", "running", "up"}));
    QStringList actualTrue;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        QCOMPARE(it.value().userType(), int(QMetaType::Bool));
        if (it.value().toBool())
            actualTrue.append(it.key());
    }
    QCOMPARE(actualTrue, trueKeys);
}

void TestVynNetInterfaces::addressRecord_data()
{
    QTest::addColumn<QNetworkAddressEntry>("entry");
    QTest::addColumn<QVariantMap>("record");

    QTest::newRow("IPv4: exactly address, prefix, protocol")
        << entryFor("192.168.4.20", 24)
        << QVariantMap{{"address", "192.168.4.20"}, {"prefix", 24}, {"protocol", "ipv4"}};
    QTest::newRow("IPv4 with unknown prefix")
        << entryFor("10.0.0.1", -1)
        << QVariantMap{{"address", "10.0.0.1"}, {"prefix", -1}, {"protocol", "ipv4"}};
    QTest::newRow("IPv6 link-local with scope: suffix moves to scopeId")
        << entryFor("fe80::1%eth0", 64)
        << QVariantMap{
               {"address", "fe80::1"}, {"prefix", 64}, {"protocol", "ipv6"}, {"scopeId", "eth0"}};
    QTest::newRow("IPv6 without scope: empty scopeId")
        << entryFor("2001:db8::5", 48)
        << QVariantMap{
               {"address", "2001:db8::5"}, {"prefix", 48}, {"protocol", "ipv6"}, {"scopeId", ""}};
    QTest::newRow("neither IPv4 nor IPv6: prefix alone")
        << QNetworkAddressEntry() << QVariantMap{{"prefix", -1}};
}

void TestVynNetInterfaces::addressRecord()
{
    QFETCH(QNetworkAddressEntry, entry);
    QFETCH(QVariantMap, record);

    QCOMPARE(VynNetInterfaces::addressRecord(entry), record);
}

void TestVynNetInterfaces::invalidInterfacesAreLeftOut()
{
    const QList<QNetworkInterface> platform = QNetworkInterface::allInterfaces();
    const QVariantList records =
        VynNetInterfaces::records(QList<QNetworkInterface>{QNetworkInterface()} + platform);
    QCOMPARE(records, VynNetInterfaces::records(platform));
    QVERIFY(VynNetInterfaces::records({QNetworkInterface()}).isEmpty());
}

void TestVynNetInterfaces::loopbackInterfaceOfThisMachine()
{
    const QVariantMap loopbackIPv4{{"address", "127.0.0.1"}, {"prefix", 8}, {"protocol", "ipv4"}};
    bool found = false;
    for (const QVariant& value : VynNetInterfaces::records(QNetworkInterface::allInterfaces())) {
        const QVariantMap record = value.toMap();
        QCOMPARE(record.keys(),
                 (QStringList{"addresses", "attributes", "fullName", "hardwareAddress", "name"}));
        const QVariantMap attributes = record.value("attributes").toMap();
        if (attributes.value("loopback").toBool()
            && record.value("addresses").toList().contains(loopbackIPv4))
            found = true;
    }
    QVERIFY(found);
}

void TestVynNetInterfaces::hardwareAddresses_data()
{
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("empty and all-zero are left out")
        << QStringList{"", "00:00:00:00:00:00", "02:00:00:00:00:01"}
        << QStringList{"02:00:00:00:00:01"};
    QTest::newRow("duplicates stay, in interface order")
        << QStringList{"aa:bb:cc:dd:ee:ff", "02:00:00:00:00:01", "aa:bb:cc:dd:ee:ff"}
        << QStringList{"aa:bb:cc:dd:ee:ff", "02:00:00:00:00:01", "aa:bb:cc:dd:ee:ff"};
    QTest::newRow("zero comparison is exact text")
        << QStringList{"00:00:00:00:00:00:00:00", "0:0:0:0:0:0"}
        << QStringList{"00:00:00:00:00:00:00:00", "0:0:0:0:0:0"};
}

void TestVynNetInterfaces::hardwareAddresses()
{
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, listed);

    QVariantList records;
    for (const QString& address : recorded)
        records.append(recordWithHardwareAddress(address));
    QCOMPARE(VynNetInterfaces::hardwareAddresses(records), listed);
}

void TestVynNetInterfaces::propertyAndSlotAgree()
{
    VynApiNet net(nullptr);
    QCOMPARE(net.property("interfaces").toList(), net.interfaces());
    QCOMPARE(net.property("hardwareAddresses").toStringList(), net.hardwareAddresses());
    QVERIFY(!net.interfaces().isEmpty());
}

QTEST_GUILESS_MAIN(TestVynNetInterfaces)
#include "tst_vynnetinterfaces.moc"
