#include "vynproxyfactory.h"

#include <QNetworkProxyQuery>
#include <QtTest>

#include <numeric>
#include <thread>
#include <vector>

namespace {

const QVariantMap customConfig{{QStringLiteral("host"), QStringLiteral("proxy.test")},
                               {QStringLiteral("port"), 3128}};

QNetworkProxy applicationProxyFor(const QString& url)
{
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(url)));
    return proxies.isEmpty() ? QNetworkProxy() : proxies.first();
}

} // namespace

Q_DECLARE_METATYPE(QNetworkProxy::ProxyType)

class TestVynProxyFactory : public QObject
{
    Q_OBJECT

private slots:
    void directConnectionsUntilFirstApply();
    void queryProxy_data();
    void queryProxy();
    void queryProxyFromSeveralThreads();
    void proxyFromConfig_data();
    void proxyFromConfig();
    void applySwitchesBetweenPlatformAndCustom();
};

// Runs first, while no test has chosen a proxy yet.
void TestVynProxyFactory::directConnectionsUntilFirstApply()
{
    qputenv("http_proxy", "http://127.0.0.1:3999");
    qunsetenv("no_proxy");
    const QString url = QStringLiteral("http://made-up-host.example/");
    // What the toolkit does on its own: the platform's settings.
    QCOMPARE(applicationProxyFor(url).hostName(), QStringLiteral("127.0.0.1"));

    VynProxyFactory::connectDirectly();
    QCOMPARE(applicationProxyFor(url).type(), QNetworkProxy::NoProxy);

    VynProxyFactory::apply({});
    QCOMPARE(applicationProxyFor(url).hostName(), QStringLiteral("127.0.0.1"));
    VynProxyFactory::apply(customConfig);
    VynProxyFactory::connectDirectly();
    QCOMPARE(applicationProxyFor(url).type(), QNetworkProxy::NoProxy);
}

void TestVynProxyFactory::queryProxy_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("exempt");

    QTest::newRow("localhost") << "http://localhost:8080/a" << true;
    QTest::newRow("192.168 network") << "http://192.168.1.10/" << true;
    QTest::newRow("192.168 network upper end") << "http://192.168.255.255/" << true;
    QTest::newRow("172.16/12 upper end") << "http://172.31.255.255/" << true;
    QTest::newRow("172.16/12 lower end") << "http://172.16.0.1/" << true;
    QTest::newRow("10 network") << "http://10.1.2.3/" << true;
    QTest::newRow("fd00::/8 in fc00::/7") << "http://[fd00::1]/" << true;
    QTest::newRow("fc00:: in fc00::/7") << "http://[fc00::5]/" << true;
    QTest::newRow("qrc tag with a host") << "qrc://example.com/index.html" << true;
    QTest::newRow("qrc tag without a host") << "qrc:/index.html" << true;

    QTest::newRow("IPv4 loopback literal") << "http://127.0.0.1/" << false;
    QTest::newRow("IPv6 loopback literal") << "http://[::1]/" << false;
    QTest::newRow("just above 172.16/12") << "http://172.32.0.1/" << false;
    QTest::newRow("just below 172.16/12") << "http://172.15.255.255/" << false;
    QTest::newRow("IPv4 link-local") << "http://169.254.1.1/" << false;
    QTest::newRow("IPv6 link-local") << "http://[fe80::1]/" << false;
    QTest::newRow("IPv6 link-local with scope") << "http://[fe80::1%25eth0]/" << false;
    QTest::newRow("just outside fc00::/7") << "http://[fe00::1]/" << false;
    QTest::newRow("public IPv4") << "http://8.8.8.8/" << false;
    QTest::newRow("host name") << "http://made-up-host.example/" << false;
    QTest::newRow("name that starts like localhost") << "http://localhost.example/" << false;
    QTest::newRow("name that looks private") << "http://10.example/" << false;
    QTest::newRow("https to a name") << "https://made-up-host.example/" << false;
}

void TestVynProxyFactory::queryProxy()
{
    QFETCH(QString, url);
    QFETCH(bool, exempt);

    VynProxyFactory factory(customConfig);
    const QList<QNetworkProxy> proxies = factory.queryProxy(QNetworkProxyQuery(QUrl(url)));
    QCOMPARE(proxies.size(), 1);
    const QNetworkProxy& proxy = proxies.first();
    if (exempt) {
        QCOMPARE(proxy.type(), QNetworkProxy::NoProxy);
        QVERIFY(proxy.hostName().isEmpty());
        QCOMPARE(proxy.port(), quint16(0));
        QVERIFY(proxy.user().isEmpty());
        QVERIFY(proxy.password().isEmpty());
    } else {
        QCOMPARE(proxy, VynProxyFactory::proxyFromConfig(customConfig));
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.test"));
    }
}

void TestVynProxyFactory::queryProxyFromSeveralThreads()
{
    VynProxyFactory factory(customConfig);
    const QNetworkProxy expected = VynProxyFactory::proxyFromConfig(customConfig);
    const QNetworkProxyQuery exemptQuery(QUrl(QStringLiteral("http://10.0.0.1/")));
    const QNetworkProxyQuery proxiedQuery(QUrl(QStringLiteral("http://made-up-host.example/")));

    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (factory.queryProxy(proxiedQuery).value(0) != expected)
                    ++wrong[t];
                if (factory.queryProxy(exemptQuery).value(0).type() != QNetworkProxy::NoProxy)
                    ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(std::accumulate(wrong.begin(), wrong.end(), 0), 0);
}

void TestVynProxyFactory::proxyFromConfig_data()
{
    QTest::addColumn<QVariantMap>("config");
    QTest::addColumn<QNetworkProxy::ProxyType>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("warns");  // that the port is no port

    const auto http = QNetworkProxy::HttpProxy;
    const auto socks = QNetworkProxy::Socks5Proxy;
    const QString host = QStringLiteral("host");
    const QString port = QStringLiteral("port");
    QTest::newRow("host and port only: HTTP")
        << QVariantMap{{host, QStringLiteral("p.test")}, {port, 8080}} << http << "p.test" << 8080
        << "" << "" << false;
    QTest::newRow("socks in lower case: SOCKS5")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("socks")},
                       {host, QStringLiteral("p.test")},
                       {port, 1080}}
        << socks << "p.test" << 1080 << "" << "" << false;
    QTest::newRow("socks in capitals: HTTP")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("SOCKS")}, {port, 1080}} << http
        << "" << 1080 << "" << "" << false;
    QTest::newRow("socks5: HTTP") << QVariantMap{{QStringLiteral("type"), QStringLiteral("socks5")}}
                                  << http << "" << 0 << "" << "" << false;
    QTest::newRow("no keys but one: no host, port 0")
        << QVariantMap{{QStringLiteral("use_system"), false}} << http << "" << 0 << "" << ""
        << false;
    QTest::newRow("port as a number from script")
        << QVariantMap{{port, 3128.0}} << http << "" << 3128 << "" << "" << false;
    QTest::newRow("port as decimal digits")
        << QVariantMap{{port, QStringLiteral("8118")}} << http << "" << 8118 << "" << "" << false;
    QTest::newRow("lowest port") << QVariantMap{{port, 1}} << http << "" << 1 << "" << "" << false;
    QTest::newRow("highest port")
        << QVariantMap{{port, 65535}} << http << "" << 65535 << "" << "" << false;
    // A port that is no port leaves the proxy without one, so that requests fail rather than go
    // to some other port with the credentials.
    QTest::newRow("port 0 is no port") << QVariantMap{{port, 0}} << http << "" << 0 << "" << ""
                                       << true;
    QTest::newRow("port 65536 plus 80 is no port, not 80")
        << QVariantMap{{host, QStringLiteral("p.test")}, {port, 65536 + 80}} << http << "p.test"
        << 0 << "" << "" << true;
    QTest::newRow("port 70000 is no port, not 4464")
        << QVariantMap{{port, 70000}, {QStringLiteral("username"), QStringLiteral("ann")},
                       {QStringLiteral("password"), QStringLiteral("pw")}}
        << http << "" << 0 << "ann" << "pw" << true;
    QTest::newRow("port -61072 is no port, not 4464")
        << QVariantMap{{port, -61072}} << http << "" << 0 << "" << "" << true;
    QTest::newRow("port 65536 in digits")
        << QVariantMap{{port, QStringLiteral("65536")}} << http << "" << 0 << "" << "" << true;
    QTest::newRow("port with a fraction")
        << QVariantMap{{port, 3128.5}} << http << "" << 0 << "" << "" << true;
    QTest::newRow("port beyond any integer")
        << QVariantMap{{port, 1e300}} << http << "" << 0 << "" << "" << true;
    QTest::newRow("port that is not a number")
        << QVariantMap{{port, QStringLiteral("eighty")}} << http << "" << 0 << "" << "" << true;
    QTest::newRow("user and password")
        << QVariantMap{{QStringLiteral("username"), QStringLiteral("ann")},
                       {QStringLiteral("password"), QStringLiteral("pw")}}
        << http << "" << 0 << "ann" << "pw" << false;
    QTest::newRow("user without password: empty password")
        << QVariantMap{{QStringLiteral("username"), QStringLiteral("ann")}} << http << "" << 0
        << "ann" << "" << false;
    QTest::newRow("password without user is not applied")
        << QVariantMap{{QStringLiteral("password"), QStringLiteral("pw")}} << http << "" << 0 << ""
        << "" << false;
    QTest::newRow("password with empty user is not applied")
        << QVariantMap{{QStringLiteral("username"), QStringLiteral("")},
                       {QStringLiteral("password"), QStringLiteral("pw")}}
        << http << "" << 0 << "" << "" << false;
    QTest::newRow("keys are case-sensitive")
        << QVariantMap{{QStringLiteral("Host"), QStringLiteral("p.test")},
                       {QStringLiteral("Port"), 80}}
        << http << "" << 0 << "" << "" << false;
}

void TestVynProxyFactory::proxyFromConfig()
{
    QFETCH(QVariantMap, config);
    QFETCH(QNetworkProxy::ProxyType, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, warns);

    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Vyn: the proxy port .* is not a whole number "
                                               "from 1 to 65535; requests through the proxy fail")));
    const QNetworkProxy proxy = VynProxyFactory::proxyFromConfig(config);
    QCOMPARE(proxy.type(), type);
    QCOMPARE(proxy.hostName(), host);
    QCOMPARE(int(proxy.port()), port);
    QCOMPARE(proxy.user(), user);
    QCOMPARE(proxy.password(), password);
}

void TestVynProxyFactory::applySwitchesBetweenPlatformAndCustom()
{
    // Without libproxy the platform's settings on Unix are the proxy environment variables.
    qputenv("http_proxy", "http://127.0.0.1:3999");
    qunsetenv("no_proxy");
    const QString url = QStringLiteral("http://made-up-host.example/");
    const auto isPlatformProxy = [&] {
        const QNetworkProxy proxy = applicationProxyFor(url);
        return proxy.hostName() == QStringLiteral("127.0.0.1") && proxy.port() == 3999;
    };

    const QVariantMap platformConfigs[]
        = {{},
           {{QStringLiteral("use_system"), true}},
           {{QStringLiteral("use_system"), QStringLiteral("true")}},
           {{QStringLiteral("use_system"), 1}, {QStringLiteral("host"), QStringLiteral("x")}}};
    for (const QVariantMap& platform : platformConfigs) {
        VynProxyFactory::apply(customConfig);
        QCOMPARE(applicationProxyFor(url).hostName(), QStringLiteral("proxy.test"));
        VynProxyFactory::apply(platform);
        QVERIFY2(isPlatformProxy(), qPrintable(QVariant(platform).toString()));
    }

    VynProxyFactory::apply({{QStringLiteral("use_system"), QStringLiteral("false")},
                            {QStringLiteral("host"), QStringLiteral("other.test")},
                            {QStringLiteral("port"), 81}});
    QCOMPARE(applicationProxyFor(url).hostName(), QStringLiteral("other.test"));
    VynProxyFactory::apply(customConfig);
    VynProxyFactory::apply(customConfig);
    QCOMPARE(applicationProxyFor(url).hostName(), QStringLiteral("proxy.test"));
    QCOMPARE(applicationProxyFor(QStringLiteral("http://192.168.0.7/")).type(),
             QNetworkProxy::NoProxy);
}

QTEST_GUILESS_MAIN(TestVynProxyFactory)
#include "tst_vynproxyfactory.moc"
