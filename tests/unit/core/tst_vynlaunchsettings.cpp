#include "vynlaunchsettings.h"

#include <QCoreApplication>
#include <QtTest>

class TestVynLaunchSettings : public QObject
{
    Q_OBJECT

private slots:
    void variantMapIsCopied()
    {
        const QVariantMap given{{QStringLiteral("applicationName"), QStringLiteral("Demo")},
                                {QStringLiteral("vynResources"),
                                 QVariantList{QStringLiteral("a"), QStringLiteral("b")}}};
        QCOMPARE(VynLaunchSettings::fromHost(&given, 1), given);
    }

    void stringTableBecomesStringSettings()
    {
        const std::map<std::string, std::string> table{
            {"escToClose", "true"}, {"title", "caf\xe9"}, {"vynResources", "a.bin"}};
        const QVariantMap settings = VynLaunchSettings::fromHost(&table, 2);
        QCOMPARE(settings.size(), 3);
        QCOMPARE(settings.value(QStringLiteral("title")).toString(),
                 QString::fromUtf8("café")); // one char a byte
        QCOMPARE(settings.value(QStringLiteral("escToClose")).type(), QVariant::String);
        QVERIFY(settings.value(QStringLiteral("escToClose")).toBool());
        // A single string is not a list: no bundle is named.
        QVERIFY(VynLaunchSettings::bundles(settings).isEmpty());
    }

    void bundlesComeOnlyFromAList_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("bundles");
        const QStringList two{QStringLiteral("/a.vynb"), QStringLiteral("b.vynb")};
        QTest::newRow("list") << QVariant(QVariantList{two.first(), two.last()}) << two;
        QTest::newRow("string list") << QVariant(two) << two;
        QTest::newRow("empty list") << QVariant(QVariantList()) << QStringList();
        // Qt 6 converts a string to a list of one, Qt 5 does not: neither names a bundle here.
        QTest::newRow("string") << QVariant(two.first()) << QStringList();
        QTest::newRow("record") << QVariant(QVariantMap{{QStringLiteral("a"), two.first()}})
                                << QStringList();
        QTest::newRow("number") << QVariant(3.0) << QStringList();
        QTest::newRow("missing") << QVariant() << QStringList();
    }

    void bundlesComeOnlyFromAList()
    {
        QFETCH(QVariant, value);
        QVariantMap settings{
            {QStringLiteral("applicationEntryPoint"), QStringLiteral("qrc:/index.html")}};
        const QString unbundled = VynLaunchSettings::applicationNameFor(settings);
        if (value.isValid())
            settings.insert(QStringLiteral("vynResources"), value);
        QTEST(VynLaunchSettings::bundles(settings), "bundles");
        // The data folder's name changes with the bundles that are loaded, and with nothing else.
        QCOMPARE(VynLaunchSettings::applicationNameFor(settings) == unbundled,
                 VynLaunchSettings::bundles(settings).isEmpty());
    }

    void otherKindsGiveNoSettings()
    {
        const QVariantMap given{{QStringLiteral("applicationName"), QStringLiteral("Demo")}};
        QVERIFY(VynLaunchSettings::fromHost(&given, 3).isEmpty());
        QVERIFY(VynLaunchSettings::fromHost(&given, 0).isEmpty());
        QVERIFY(VynLaunchSettings::fromHost(nullptr, 1).isEmpty());
    }

    void identity_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("organization");
        QTest::newRow("defaults") << QVariantMap() << "Tessor Vyn"
                                  << "com.tessor"
                                  << "Tessor, Inc.";
        QTest::newRow("all given")
            << QVariantMap{{QStringLiteral("applicationName"), QStringLiteral("Demo")},
                           {QStringLiteral("organizationDomain"), QStringLiteral("org.example")},
                           {QStringLiteral("organizationName"), QStringLiteral("Example")}}
            << "Demo"
            << "org.example"
            << "Example";
        QTest::newRow("number as text")
            << QVariantMap{{QStringLiteral("applicationName"), 42.0}} << "42"
            << "com.tessor"
            << "Tessor, Inc.";
    }

    void identity()
    {
        QFETCH(QVariantMap, settings);
        VynLaunchSettings::applyIdentity(settings);
        QTEST(QCoreApplication::applicationName(), "name");
        QTEST(QCoreApplication::organizationDomain(), "domain");
        QTEST(QCoreApplication::organizationName(), "organization");
    }

    // Applications without a name do not share one data folder: each entry point and set of
    // bundles gives a name of its own, the same on every start.
    void unnamedApplicationsGetNamesOfTheirOwn()
    {
        const auto nameOf = [](const QString& entry, const QVariantList& bundles) {
            QVariantMap settings{ { QStringLiteral("applicationEntryPoint"), entry } };
            if (!bundles.isEmpty())
                settings.insert(QStringLiteral("vynResources"), bundles);
            return VynLaunchSettings::applicationNameFor(settings);
        };
        const QString notes = nameOf(QStringLiteral("file:///apps/notes/index.html"), {});
        QVERIFY2(QRegularExpression(QStringLiteral("^Tessor Vyn index\\.html-[0-9a-f]{8}$"))
                     .match(notes)
                     .hasMatch(),
                 qPrintable(notes));
        QCOMPARE(nameOf(QStringLiteral("file:///apps/notes/index.html"), {}), notes);
        QVERIFY(nameOf(QStringLiteral("file:///apps/mail/index.html"), {}) != notes);
        const QString qrcEntry = QStringLiteral("qrc:/index.html");
        QVERIFY(nameOf(qrcEntry, { QStringLiteral("/a.vynb") })
                != nameOf(qrcEntry, { QStringLiteral("/b.vynb") }));
        QCOMPARE(nameOf(QStringLiteral("https://example.com/"), {}).section(QLatin1Char('-'), 0, 0),
                 QStringLiteral("Tessor Vyn example.com"));
        QCOMPARE(VynLaunchSettings::applicationNameFor({}), QStringLiteral("Tessor Vyn"));
        const QVariantMap named{ { QStringLiteral("applicationName"), QStringLiteral("Notes") },
                                 { QStringLiteral("applicationEntryPoint"), qrcEntry } };
        QCOMPARE(VynLaunchSettings::applicationNameFor(named), QStringLiteral("Notes"));
    }

    // Qt reports the executable's name for an empty application name; the default is not used.
    void emptyNameWinsOverTheDefault()
    {
        VynLaunchSettings::applyIdentity({{QStringLiteral("applicationName"), QStringLiteral("")}});
        QVERIFY(QCoreApplication::applicationName() != QStringLiteral("Tessor Vyn"));
    }
};

QTEST_GUILESS_MAIN(TestVynLaunchSettings)
#include "tst_vynlaunchsettings.moc"
