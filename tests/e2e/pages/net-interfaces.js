function keysOf(object) {
    return Object.keys(object).sort();
}

var interfaces = Vyn.net.interfaces;
T.check("interfaces is an array", Array.isArray(interfaces), typeof interfaces);
T.check("at least one interface", interfaces.length > 0);

interfaces.forEach(function (iface) {
    var name = iface.name;
    T.eq(name + ": record keys", keysOf(iface),
         ["addresses", "attributes", "fullName", "hardwareAddress", "name"]);
    T.check(name + ": names are strings",
            typeof iface.fullName === "string" && typeof iface.hardwareAddress === "string");
    T.eq(name + ": attribute keys", keysOf(iface.attributes),
         ["canBroadcast", "canMulticast", "loopback", "p2p", "running", "up"]);
    T.check(name + ": attributes are booleans", keysOf(iface.attributes).every(function (key) {
        return typeof iface.attributes[key] === "boolean";
    }));
    T.check(name + ": addresses is an array", Array.isArray(iface.addresses));
    iface.addresses.forEach(function (address) {
        if (address.protocol === "ipv4") {
            T.eq(name + " " + address.address + ": IPv4 keys", keysOf(address),
                 ["address", "prefix", "protocol"]);
        } else if (address.protocol === "ipv6") {
            T.eq(name + " " + address.address + ": IPv6 keys", keysOf(address),
                 ["address", "prefix", "protocol", "scopeId"]);
            T.check(name + " " + address.address + ": no scope suffix",
                    address.address.indexOf("%") < 0);
        }
        T.check(name + ": prefix is a number", typeof address.prefix === "number");
    });
});

var loopbackIPv4 = interfaces.filter(function (iface) {
    return iface.attributes.loopback && iface.addresses.some(function (address) {
        return JSON.stringify(address) === JSON.stringify(
            { address: "127.0.0.1", prefix: 8, protocol: "ipv4" });
    });
});
T.eq("one loopback interface holds 127.0.0.1/8", loopbackIPv4.length, 1);

var hardware = Vyn.net.hardwareAddresses;
T.check("hardwareAddresses is an array", Array.isArray(hardware), typeof hardware);
var expectedHardware = interfaces.map(function (iface) {
    return iface.hardwareAddress;
}).filter(function (address) {
    return address !== "" && address !== "00:00:00:00:00:00";
});
T.eq("hardware addresses follow the interfaces", hardware, expectedHardware);
T.eq("reading twice gives the same records", JSON.stringify(Vyn.net.interfaces),
     JSON.stringify(interfaces));
T.done();
