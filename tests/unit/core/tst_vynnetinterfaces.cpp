/*
 * Checks how Qt's network interface types are turned into plain variant maps and lists. Flags and
 * addresses are converted piece by piece, records() joins the pieces into one map per interface,
 * and hardwareAddresses() picks its list out of such records. Most tests use made-up input; two
 * read the real interfaces of the machine and therefore check only what holds on any ordinary one.
 * Maps are mostly compared as a whole or by their full key list, so an added key fails as well as
 * a missing one.
 */
#include "vynnetinterfaces.h"

#include <QHostAddress>
#include <QtTest>

namespace {

QNetworkAddressEntry entryFor(const QString& address, int prefix)
{
    QNetworkAddressEntry entry;
    // The address has to be set before the prefix length: Qt works out the netmask for the
    // protocol of the address, and without an address the length would be lost.
    entry.setIp(QHostAddress(address));
    entry.setPrefixLength(prefix);
    return entry;
}

// Holds just enough of a record to have a hardware address picked from it; addresses and
// attributes are left out.
QVariantMap recordWithHardwareAddress(const QString& address)
{
    return {{QStringLiteral("name"), QStringLiteral("if")},
            {QStringLiteral("hardwareAddress"), address}};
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
};

// The numbers are the bits of QNetworkInterface::InterfaceFlag. Expected keys have to be listed in
// alphabetical order, because the test collects them from a QVariantMap, which is sorted by key.
void TestVynNetInterfaces::attributes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("trueKeys");

    QTest::newRow("no flags") << 0 << QStringList();
    QTest::newRow("up") << 0x1 << QStringList{QStringLiteral("up")};
    QTest::newRow("running") << 0x2 << QStringList{QStringLiteral("running")};
    QTest::newRow("broadcast") << 0x4 << QStringList{QStringLiteral("canBroadcast")};
    QTest::newRow("loopback") << 0x8 << QStringList{QStringLiteral("loopback")};
    QTest::newRow("point to point") << 0x10 << QStringList{QStringLiteral("p2p")};
    QTest::newRow("multicast") << 0x20 << QStringList{QStringLiteral("canMulticast")};
    // Up, running and loopback together make 0xb. The expected order is that of the keys, not that
    // of the bits.
    QTest::newRow("typical loopback")
        << (0x1 | 0x2 | 0x8)
        << QStringList{QStringLiteral("loopback"), QStringLiteral("running"), QStringLiteral("up")};
    // The six bits 1, 2, 4, 8, 16 and 32 add up to 63, which is 0x3f.
    QTest::newRow("all six") << 0x3f << QStringList{QStringLiteral("canBroadcast"),
                                                    QStringLiteral("canMulticast"),
                                                    QStringLiteral("loopback"),
                                                    QStringLiteral("p2p"),
                                                    QStringLiteral("running"),
                                                    QStringLiteral("up")};
}

void TestVynNetInterfaces::attributes()
{
    QFETCH(int, flags);
    QFETCH(QStringList, trueKeys);

    const QVariantMap attributes =
        VynNetInterfaces::attributes(QNetworkInterface::InterfaceFlags(flags));
    // All six keys are present whatever the flags are; a flag that is not set gives false and not
    // a missing key.
    QCOMPARE(attributes.keys(),
             (QStringList{QStringLiteral("canBroadcast"), QStringLiteral("canMulticast"),
                          QStringLiteral("loopback"), QStringLiteral("p2p"),
                          QStringLiteral("running"), QStringLiteral("up")}));
    QStringList actualTrue;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        // An int of 0 or 1 would pass toBool() just as well, so the stored type is checked too.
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
        << entryFor(QStringLiteral("192.168.4.20"), 24)
        << QVariantMap{{QStringLiteral("address"), QStringLiteral("192.168.4.20")},
                       {QStringLiteral("prefix"), 24},
                       {QStringLiteral("protocol"), QStringLiteral("ipv4")}};
    // An unknown prefix is handed on as -1; the key is not left out.
    QTest::newRow("IPv4 with unknown prefix")
        << entryFor(QStringLiteral("10.0.0.1"), -1)
        << QVariantMap{{QStringLiteral("address"), QStringLiteral("10.0.0.1")},
                       {QStringLiteral("prefix"), -1},
                       {QStringLiteral("protocol"), QStringLiteral("ipv4")}};
    // The part behind the percent sign is taken off the address and stored on its own, so
    // "fe80::1%eth0" gives "fe80::1" and "eth0".
    QTest::newRow("IPv6 link-local with scope: suffix moves to scopeId")
        << entryFor(QStringLiteral("fe80::1%eth0"), 64)
        << QVariantMap{{QStringLiteral("address"), QStringLiteral("fe80::1")},
                       {QStringLiteral("prefix"), 64},
                       {QStringLiteral("protocol"), QStringLiteral("ipv6")},
                       {QStringLiteral("scopeId"), QStringLiteral("eth0")}};
    // An IPv6 record has the scopeId key even when there is no scope, while the IPv4 rows above
    // have no such key at all.
    QTest::newRow("IPv6 without scope: empty scopeId")
        << entryFor(QStringLiteral("2001:db8::5"), 48)
        << QVariantMap{{QStringLiteral("address"), QStringLiteral("2001:db8::5")},
                       {QStringLiteral("prefix"), 48},
                       {QStringLiteral("protocol"), QStringLiteral("ipv6")},
                       {QStringLiteral("scopeId"), QStringLiteral("")}};
    // A default entry holds a null address, which belongs to neither protocol. Address and
    // protocol are then left out instead of being stored empty.
    QTest::newRow("neither IPv4 nor IPv6: prefix alone")
        << QNetworkAddressEntry() << QVariantMap{{QStringLiteral("prefix"), -1}};
}

void TestVynNetInterfaces::addressRecord()
{
    QFETCH(QNetworkAddressEntry, entry);
    QFETCH(QVariantMap, record);

    QCOMPARE(VynNetInterfaces::addressRecord(entry), record);
}

void TestVynNetInterfaces::invalidInterfacesAreLeftOut()
{
    // The interfaces are read once and both calls below work on that list, so a change in the
    // network between them cannot make the results differ.
    const QList<QNetworkInterface> platform = QNetworkInterface::allInterfaces();
    const QVariantList records =
        VynNetInterfaces::records(QList<QNetworkInterface>{QNetworkInterface()} + platform);
    // The invalid interface stands first; it must add no record and must not keep the valid ones
    // behind it from being listed.
    QCOMPARE(records, VynNetInterfaces::records(platform));
    QVERIFY(VynNetInterfaces::records({QNetworkInterface()}).isEmpty());
}

void TestVynNetInterfaces::loopbackInterfaceOfThisMachine()
{
    const QVariantMap loopbackIPv4{{QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("prefix"), 8},
                                   {QStringLiteral("protocol"), QStringLiteral("ipv4")}};
    bool found = false;
    for (const QVariant& value : VynNetInterfaces::records(QNetworkInterface::allInterfaces())) {
        const QVariantMap record = value.toMap();
        // Checked for every interface, not just for loopback: a record has the same five keys
        // whatever kind of interface it describes.
        QCOMPARE(record.keys(),
                 (QStringList{QStringLiteral("addresses"), QStringLiteral("attributes"),
                              QStringLiteral("fullName"), QStringLiteral("hardwareAddress"),
                              QStringLiteral("name")}));
        const QVariantMap attributes = record.value(QStringLiteral("attributes")).toMap();
        // Flag and address have to be in the same record. contains() compares whole maps, so the
        // prefix and the protocol have to match as well.
        if (attributes.value(QStringLiteral("loopback")).toBool()
            && record.value(QStringLiteral("addresses")).toList().contains(loopbackIPv4))
            found = true;
    }
    // Other interfaces are free to look different; it is enough that one record fits.
    QVERIFY(found);
}

void TestVynNetInterfaces::hardwareAddresses_data()
{
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("empty and all-zero are left out")
        << QStringList{QStringLiteral(""), QStringLiteral("00:00:00:00:00:00"),
                       QStringLiteral("02:00:00:00:00:01")}
        << QStringList{QStringLiteral("02:00:00:00:00:01")};
    // The list is neither sorted nor made unique, so two interfaces that share an address give two
    // entries.
    QTest::newRow("duplicates stay, in interface order")
        << QStringList{QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("02:00:00:00:00:01"),
                       QStringLiteral("aa:bb:cc:dd:ee:ff")}
        << QStringList{QStringLiteral("aa:bb:cc:dd:ee:ff"), QStringLiteral("02:00:00:00:00:01"),
                       QStringLiteral("aa:bb:cc:dd:ee:ff")};
    // Only the text with six pairs of zeros is dropped. Eight pairs, or single zeros, are zero in
    // value too but differ as text, so they stay.
    QTest::newRow("zero comparison is exact text")
        << QStringList{QStringLiteral("00:00:00:00:00:00:00:00"), QStringLiteral("0:0:0:0:0:0")}
        << QStringList{QStringLiteral("00:00:00:00:00:00:00:00"), QStringLiteral("0:0:0:0:0:0")};
}

void TestVynNetInterfaces::hardwareAddresses()
{
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, listed);

    QVariantList records;
    for (const QString& address : recorded)
        records.append(recordWithHardwareAddress(address));
    // The addresses are read from the finished records and not from the system, which is why
    // made-up records are enough here.
    QCOMPARE(VynNetInterfaces::hardwareAddresses(records), listed);
}

QTEST_GUILESS_MAIN(TestVynNetInterfaces)
#include "tst_vynnetinterfaces.moc"
