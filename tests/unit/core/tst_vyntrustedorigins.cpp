#include "vynlaunchsettings.h"
#include "vyntrustedorigins.h"

#include <QtTest>

namespace {

QVariantMap entryAndList(const QString& entryPoint, const QVariant& trustedOrigins = QVariant())
{
    QVariantMap settings{{QStringLiteral("applicationEntryPoint"), entryPoint}};
    if (trustedOrigins.isValid())
        settings.insert(QStringLiteral("trustedOrigins"), trustedOrigins);
    return settings;
}

// Text lists written as literals.
QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

}  // namespace

class TestVynTrustedOrigins : public QObject
{
    Q_OBJECT

private slots:
    // An origin as the engine reports it for a document: scheme, host, port (0 for the default).
    void trusts_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("trusted");

        const QVariantMap none;
        QTest::newRow("bundles by default") << none << "qrc" << "" << 0 << true;
        QTest::newRow("no http origin by default") << none << "http" << "127.0.0.1" << 80 << false;
        QTest::newRow("no local files by default") << none << "file" << "" << 0 << false;

        const QVariantMap fileEntry = entryAndList(QStringLiteral("file:///app/index.html"));
        QTest::newRow("file entry: local files") << fileEntry << "file" << "" << 0 << true;
        QTest::newRow("file entry: a file of another machine")
            << fileEntry << "file" << "server" << 0 << false;
        QTest::newRow("file entry: no http") << fileEntry << "http" << "localhost" << 80 << false;

        const QVariantMap httpEntry =
            entryAndList(QStringLiteral("http://127.0.0.1:8701/app/index.html?x=1#top"));
        QTest::newRow("http entry: its origin")
            << httpEntry << "http" << "127.0.0.1" << 8701 << true;
        QTest::newRow("http entry: bundles too") << httpEntry << "qrc" << "" << 0 << true;
        QTest::newRow("http entry: another port")
            << httpEntry << "http" << "127.0.0.1" << 8702 << false;
        QTest::newRow("http entry: another host")
            << httpEntry << "http" << "localhost" << 8701 << false;
        QTest::newRow("http entry: another scheme")
            << httpEntry << "https" << "127.0.0.1" << 8701 << false;
        QTest::newRow("http entry: no local files") << httpEntry << "file" << "" << 0 << false;
        QTest::newRow("opaque origin, whatever is listed")
            << entryAndList(QStringLiteral("data:text/html,x"), strings({"file:"}))
            << "" << "" << 0 << false;

        const QVariantMap defaultPort = entryAndList(QStringLiteral("https://App.Example.com/"));
        QTest::newRow("default port as the engine reports it")
            << defaultPort << "https" << "app.example.com" << 0 << true;
        QTest::newRow("default port written out")
            << defaultPort << "https" << "app.example.com" << 443 << true;
        QTest::newRow("explicit default port in the entry point")
            << entryAndList(QStringLiteral("http://x.test:80/")) << "http" << "x.test" << 0 << true;
        QTest::newRow("international host in ASCII form")
            << entryAndList(QStringLiteral("http://b\u00fccher.example/")) << "http"
            << "xn--bcher-kva.example" << 0 << true;
        QTest::newRow("IPv6 host with brackets")
            << entryAndList(QStringLiteral("http://[::1]:8080/")) << "http" << "[::1]" << 8080
            << true;

        const QVariantMap listed =
            entryAndList(QStringLiteral("qrc:/index.html"),
                         QVariantList{QStringLiteral("http://localhost:5173"),
                                      QStringLiteral("file:")});
        QTest::newRow("listed origin") << listed << "http" << "localhost" << 5173 << true;
        QTest::newRow("listed origin: only its port")
            << listed << "http" << "localhost" << 5174 << false;
        QTest::newRow("listed local files") << listed << "file" << "" << 0 << true;

        const QVariantMap commaString = VynLaunchSettings::fromStringTable(
            {{"applicationEntryPoint", "qrc:/index.html"},
             {"trustedOrigins", "http://a.test:1, https://b.test"}}); // the string-table kind
        QTest::newRow("comma string: first") << commaString << "http" << "a.test" << 1 << true;
        QTest::newRow("comma string: second") << commaString << "https" << "b.test" << 0 << true;

        const QVariantMap ignored = entryAndList(
            QStringLiteral("qrc:/index.html"),
            strings({"http:", "*", "https://x.test/app"}));
        QTest::newRow("an entry with a path widens nothing")
            << ignored << "https" << "x.test" << 0 << false;
        QTest::newRow("an entry without a host widens nothing")
            << ignored << "http" << "x.test" << 0 << false;
    }

    void trusts()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QFETCH(int, port);
        QTEST(VynTrustedOrigins::fromSettings(settings).trusts(scheme, host, port), "trusted");
    }

    // The origin a document takes from its URL; documents of about:, data: and javascript: URLs take
    // theirs from elsewhere, so their URLs trust nothing.
    void trustsOriginOf_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("trusted");

        QTest::newRow("bundle file") << "qrc:/trust/page.html" << true;
        QTest::newRow("local file") << "file:///opt/app/page.html?x#y" << true;
        QTest::newRow("file of another machine") << "file://server/page.html" << false;
        QTest::newRow("listed origin, default port") << "https://app.test/a/b" << true;
        QTest::newRow("listed origin, port written out") << "https://APP.test:443/" << true;
        QTest::newRow("listed host, another port") << "https://app.test:8443/" << false;
        QTest::newRow("listed host, another scheme") << "http://app.test/" << false;
        QTest::newRow("about:blank") << "about:blank" << false;
        QTest::newRow("about:srcdoc") << "about:srcdoc" << false;
        QTest::newRow("data:") << "data:text/html,<p>x</p>" << false;
        QTest::newRow("javascript:") << "javascript:'x'" << false;
        QTest::newRow("empty") << "" << false;
    }

    void trustsOriginOf()
    {
        QFETCH(QString, url);
        const VynTrustedOrigins trusted = VynTrustedOrigins::fromSettings(entryAndList(
            QStringLiteral("https://app.test/index.html"), strings({"file:"})));
        QTEST(trusted.trustsOriginOf(QUrl(url)), "trusted");
    }

    // What a set holds, which of its origins travel unencrypted, and that each entry left out is
    // named in its reason.
    void entries_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("origins");
        QTest::addColumn<QStringList>("cleartext");
        QTest::addColumn<QStringList>("ignoredMentions");

        QTest::newRow("nothing but bundles")
            << QVariantMap() << strings({"qrc:"}) << QStringList() << QStringList();
        QTest::newRow("file entry") << entryAndList(QStringLiteral("file:///a/b.html"))
                                    << strings({"qrc:", "file:"}) << QStringList() << QStringList();
        QTest::newRow("blank entry adds nothing") << entryAndList(QStringLiteral("about:blank"))
                                                  << strings({"qrc:"}) << QStringList()
                                                  << QStringList();
        QTest::newRow("duplicates once")
            << entryAndList(QStringLiteral("http://h.test:1/x"),
                            strings({"http://h.test:1", "qrc:", "HTTP://H.TEST:1/"}))
            << strings({"qrc:", "http://h.test:1"}) << strings({"http://h.test:1"})
            << QStringList();
        QTest::newRow("comma string with blanks")
            << entryAndList(QString(), QStringLiteral(" http://a.test , ,https://b.test:8443,"))
            << strings({"qrc:", "http://a.test", "https://b.test:8443"})
            << strings({"http://a.test"}) << QStringList();
        QTest::newRow("only http and ftp travel unencrypted")
            << entryAndList(QStringLiteral("https://app.test/"),
                            strings({"ws://w.test", "wss://w.test", "file:", "ftp://f.test",
                                     "http://localhost:5173"}))
            << strings({"qrc:", "https://app.test", "ws://w.test", "wss://w.test", "file:",
                        "ftp://f.test", "http://localhost:5173"})
            << strings({"ftp://f.test", "http://localhost:5173"}) << QStringList();
        QTest::newRow("entries that are not origins")
            << entryAndList(QString(),
                            strings({"http:", "*", "localhost:5173", "https://x.test/app",
                                        "data:text/plain", "about:blank", "https://u@x.test",
                                        "https://x.test?q", "https://x.test#f", "http://ok.test"}))
            << strings({"qrc:", "http://ok.test"}) << strings({"http://ok.test"})
            << strings({"\"http:\"", "\"*\"", "\"localhost:5173\"", "\"https://x.test/app\"",
                           "\"data:text/plain\"", "\"about:blank\"", "\"https://u@x.test\"",
                           "\"https://x.test?q\"", "\"https://x.test#f\""});
        QTest::newRow("an entry that is not a string")
            << entryAndList(QString(), QVariantList{5.0, QStringLiteral("http://a.test")})
            << strings({"qrc:", "http://a.test"}) << strings({"http://a.test"})
            << strings({"double"});
        QTest::newRow("a setting of another type")
            << entryAndList(QString(), 42.0) << strings({"qrc:"}) << QStringList()
            << strings({"the setting"});
    }

    void entries()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, ignoredMentions);
        const VynTrustedOrigins trusted = VynTrustedOrigins::fromSettings(settings);
        QTEST(trusted.origins(), "origins");
        QTEST(trusted.cleartextOrigins(), "cleartext");
        const QStringList ignored = trusted.ignoredEntries();
        QCOMPARE(ignored.size(), ignoredMentions.size());
        for (int i = 0; i < ignored.size(); ++i)
            QVERIFY2(ignored.at(i).contains(ignoredMentions.at(i)), qPrintable(ignored.at(i)));
    }

    void nothingIsTrustedByAnEmptySet()
    {
        QVERIFY(!VynTrustedOrigins().trusts(QStringLiteral("qrc"), QString(), 0));
    }

    // The reason names the origin as an author would write it in trustedOrigins.
    void refusal_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("mention");
        QTest::newRow("opaque") << "" << "" << 0 << "opaque";
        QTest::newRow("with port") << "http" << "127.0.0.1" << 8701 << " http://127.0.0.1:8701 ";
        QTest::newRow("default port") << "https" << "X.test" << 0 << " https://x.test ";
        QTest::newRow("local files") << "file" << "" << 0 << " file: ";
        QTest::newRow("IPv6") << "http" << "::1" << 8080 << " http://[::1]:8080 ";
    }

    void refusal()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, mention);
        const QString reason = VynTrustedOrigins::refusal(scheme, host, port);
        QVERIFY2(reason.contains(mention), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestVynTrustedOrigins)
#include "tst_vyntrustedorigins.moc"
