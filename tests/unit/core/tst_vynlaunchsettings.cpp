/*
 * Checks how launch settings handed over by a host turn into a QVariantMap, and how the bundle
 * list and the application's identity follow from that map. The tests call the static functions of
 * VynLaunchSettings directly: fromHost builds the map, bundles and applicationNameFor read it, and
 * applyIdentity sets names that are read back from QCoreApplication. Those names are process-wide,
 * so they outlast the test that set them. Warnings are caught by a temporary message handler that
 * fills a shared list.
 */
#include "vynlaunchsettings.h"

#include <QCoreApplication>
#include <QtTest>

// At file scope because a Qt message handler is a plain function pointer and can capture nothing.
// Rows of identity() share it, so it is emptied before each one.
static QStringList warnings;

// Drops messages of other severities, so a debug line printed meanwhile cannot upset the exact
// comparison in identity().
static void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

// Qt Test calls a slot ending in _data first to fill a table, then runs the slot of the same name
// once per row.
class TestVynLaunchSettings : public QObject
{
    Q_OBJECT

private slots:
    void variantMapIsCopied()
    {
        const QVariantMap given{{QStringLiteral("applicationName"), QStringLiteral("Demo")},
                                {QStringLiteral("vynResources"),
                                 QVariantList{QStringLiteral("a"), QStringLiteral("b")}}};
        // The number tells fromHost what the pointer refers to: 1 for a QVariantMap, 2 for a
        // std::map of strings. A mismatch would read the object as the wrong type.
        QCOMPARE(VynLaunchSettings::fromHost(&given, 1), given);
    }

    void stringTableBecomesStringSettings()
    {
        // The byte e9 is "é" in Latin-1 but not valid UTF-8 on its own, so this title shows which
        // decoding is used.
        const std::map<std::string, std::string> table{
            {"escToClose", "true"}, {"title", "caf\xe9"}, {"vynResources", "a.bin"}};
        const QVariantMap settings = VynLaunchSettings::fromHost(&table, 2);
        QCOMPARE(settings.size(), 3);
        QCOMPARE(settings.value(QStringLiteral("title")).toString(),
                 QString::fromUtf8("café")); // one char a byte
        // Values keep their string type; "true" still works as a switch because QVariant converts
        // it on reading.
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
        // Taken before vynResources is added, as the name to compare with. No applicationName is
        // set, so the name has to come from the entry point.
        const QString unbundled = VynLaunchSettings::applicationNameFor(settings);
        // The "missing" row has an invalid QVariant and leaves the key out altogether, unlike
        // "empty list", which stores a list with nothing in it.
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
        // An unknown kind gives an empty map even with a valid pointer, and a null pointer does so
        // even with a known kind.
        QVERIFY(VynLaunchSettings::fromHost(&given, 3).isEmpty());
        QVERIFY(VynLaunchSettings::fromHost(&given, 0).isEmpty());
        QVERIFY(VynLaunchSettings::fromHost(nullptr, 1).isEmpty());
    }

    // The names name the data folder: one that cannot be one folder of its path is ignored, with
    // one warning line that shows it as one line.
    void identity_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QStringList>("warnings");
        // Leaves organizationDomain out, so rows built with it expect the default domain.
        const auto named = [](const char* name, const char* organization) {
            return QVariantMap{{QStringLiteral("applicationName"), QString::fromUtf8(name)},
                               {QStringLiteral("organizationName"), QString::fromUtf8(organization)}};
        };
        QTest::newRow("defaults") << QVariantMap() << "Tessor Vyn"
                                  << "com.tessor"
                                  << "Tessor, Inc." << QStringList();
        QTest::newRow("all given")
            << QVariantMap{{QStringLiteral("applicationName"), QStringLiteral("Demo")},
                           {QStringLiteral("organizationDomain"), QStringLiteral("org.example")},
                           {QStringLiteral("organizationName"), QStringLiteral("Example")}}
            << "Demo"
            << "org.example"
            << "Example" << QStringList();
        // A host may pass numbers as doubles; 42.0 has to become "42", without a decimal point.
        QTest::newRow("number as text")
            << QVariantMap{{QStringLiteral("applicationName"), 42.0}} << "42"
            << "com.tessor"
            << "Tessor, Inc." << QStringList();
        // Only the exact names "." and ".." are special in a path, so three dots, or two dots
        // within a longer name, are kept.
        QTest::newRow("dots inside names are characters")
            << named("...", "Dots.. Inc") << "..." << "com.tessor" << "Dots.. Inc" << QStringList();
        QTest::newRow("organisation ..")
            << named("Demo", "..") << "Demo" << "com.tessor" << "Tessor, Inc."
            << QStringList{QStringLiteral("Vyn: ignored organizationName \"..\": a folder name "
                                          "cannot be \".\" or \"..\"; using \"Tessor, Inc.\"")};
        QTest::newRow("organisation with a slash")
            << named("Demo", "../escape") << "Demo" << "com.tessor" << "Tessor, Inc."
            << QStringList{QStringLiteral("Vyn: ignored organizationName \"../escape\": a folder "
                                          "name cannot hold \"/\"; using \"Tessor, Inc.\"")};
        // Each bad name falls back by itself with its own warning, the application's first. The
        // line break in "a\nb" must appear as a backslash and an n, which keeps the warning on one
        // line.
        QTest::newRow("application name . with a bad organisation")
            << named(".", "a\nb") << "Tessor Vyn" << "com.tessor" << "Tessor, Inc."
            << QStringList{QStringLiteral("Vyn: ignored applicationName \".\": a folder name "
                                          "cannot be \".\" or \"..\"; using \"Tessor Vyn\""),
                           QStringLiteral("Vyn: ignored organizationName \"a\\nb\": a folder "
                                          "name cannot hold control characters; using \"Tessor, "
                                          "Inc.\"")};
        const QVariantMap notes{{QStringLiteral("applicationEntryPoint"),
                                 QStringLiteral("file:///apps/notes/index.html")}};
        // Computed rather than written out, since the name ends in a hash of the entry point. A
        // rejected name must lead to the same folder as no name at all.
        const QString notesName = VynLaunchSettings::applicationNameFor(notes);
        QVariantMap notesNamedBadly = notes;
        notesNamedBadly.insert(QStringLiteral("applicationName"), QStringLiteral("a/b"));
        QTest::newRow("application name with a slash: the name of an unnamed one")
            << notesNamedBadly << notesName << "com.tessor" << "Tessor, Inc."
            << QStringList{QStringLiteral("Vyn: ignored applicationName \"a/b\": a folder name "
                                          "cannot hold \"/\"; using \"%1\"")
                               .arg(notesName)};
    }

    void identity()
    {
        QFETCH(QVariantMap, settings);
        warnings.clear();
        // Installed only around the call and put back before the checks, so that Qt Test's own
        // handler is in place when they report.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        VynLaunchSettings::applyIdentity(settings);
        qInstallMessageHandler(previous);
        // All three names are compared in every row, so a value left from an earlier row shows up:
        // "number as text" must return to "com.tessor" after "all given" set "org.example".
        QTEST(QCoreApplication::applicationName(), "name");
        QTEST(QCoreApplication::organizationDomain(), "domain");
        QTEST(QCoreApplication::organizationName(), "organization");
        QTEST(warnings, "warnings");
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
        // The readable part is the last piece of the entry point's path, followed by a hyphen and
        // eight lowercase hex digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^Tessor Vyn index\\.html-[0-9a-f]{8}$"))
                     .match(notes)
                     .hasMatch(),
                 qPrintable(notes));
        QCOMPARE(nameOf(QStringLiteral("file:///apps/notes/index.html"), {}), notes);
        // Both entries end in index.html, so only the hex digits can tell them apart; they must
        // depend on the whole entry point, not just the file name.
        QVERIFY(nameOf(QStringLiteral("file:///apps/mail/index.html"), {}) != notes);
        const QString qrcEntry = QStringLiteral("qrc:/index.html");
        // With bundles the entry point may be the same qrc address for different applications, so
        // the bundle paths must count too.
        QVERIFY(nameOf(qrcEntry, { QStringLiteral("/a.vynb") })
                != nameOf(qrcEntry, { QStringLiteral("/b.vynb") }));
        // An address without a file name shows its host instead. Cutting at the first hyphen
        // removes the hash.
        QCOMPARE(nameOf(QStringLiteral("https://example.com/"), {}).section(QLatin1Char('-'), 0, 0),
                 QStringLiteral("Tessor Vyn example.com"));
        // With neither an entry point nor bundles there is nothing to tell apart, so the plain
        // default comes without a suffix.
        QCOMPARE(VynLaunchSettings::applicationNameFor({}), QStringLiteral("Tessor Vyn"));
        const QVariantMap named{ { QStringLiteral("applicationName"), QStringLiteral("Notes") },
                                 { QStringLiteral("applicationEntryPoint"), qrcEntry } };
        QCOMPARE(VynLaunchSettings::applicationNameFor(named), QStringLiteral("Notes"));
    }

    // Qt reports the executable's name for an empty application name; the default is not used.
    void emptyNameWinsOverTheDefault()
    {
        VynLaunchSettings::applyIdentity({{QStringLiteral("applicationName"), QStringLiteral("")}});
        // The name reported here depends on the test executable, so the check only rules out the
        // default.
        QVERIFY(QCoreApplication::applicationName() != QStringLiteral("Tessor Vyn"));
    }
};

// Creates a QCoreApplication without a GUI, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVynLaunchSettings)
#include "tst_vynlaunchsettings.moc"
