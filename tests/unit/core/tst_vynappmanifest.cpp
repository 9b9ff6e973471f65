#include "vynappmanifest.h"

#include <QTemporaryDir>
#include <QtTest>

class TstVynAppManifest : public QObject
{
    Q_OBJECT

private slots:
    void minimalManifestGetsDefaults();
    void fullManifest();
    void namesThatCannotNameAFolder_data();
    void namesThatCannotNameAFolder();
    void refused_data();
    void refused();
    void readNamesTheFile();
};

static const QByteArray minimal = R"({"id": "org.example.notes", "name": "Notes", "version": "1.0"})";

// `minimal` with `members` (JSON text, without braces) added or replacing its own.
static QByteArray with(const char* members)
{
    QJsonObject object = QJsonDocument::fromJson(minimal).object();
    const QJsonObject more =
        QJsonDocument::fromJson(QByteArray("{") + members + "}").object();
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson();
}

static QByteArray without(const char* key)
{
    QJsonObject object = QJsonDocument::fromJson(minimal).object();
    object.remove(QLatin1String(key));
    return QJsonDocument(object).toJson();
}

void TstVynAppManifest::minimalManifestGetsDefaults()
{
    QString error;
    const auto manifest = VynAppManifest::fromJson(minimal, &error);
    QVERIFY2(manifest, qPrintable(error));
    QCOMPARE(manifest->entry(), QStringLiteral("index.html"));
    QCOMPARE(manifest->command(), QStringLiteral("notes"));
    QCOMPARE(manifest->organization(), QStringLiteral("org.example"));
    QCOMPARE(manifest->organizationDomain(), QStringLiteral("org.example"));
    QCOMPARE(manifest->categories(), QStringList{ QStringLiteral("Utility") });
    QVERIFY(manifest->icon().isEmpty());
    QVERIFY(!manifest->singleInstance());
    const QVariantMap expected{
        { QStringLiteral("applicationId"), QStringLiteral("org.example.notes") },
        { QStringLiteral("applicationName"), QStringLiteral("Notes") },
        { QStringLiteral("organizationName"), QStringLiteral("org.example") },
        { QStringLiteral("organizationDomain"), QStringLiteral("org.example") },
        { QStringLiteral("applicationEntryPoint"), QStringLiteral("qrc:/index.html") },
        { QStringLiteral("title"), QStringLiteral("Notes") },
    };
    QCOMPARE(manifest->bundleLaunchSettings(), expected);
}

void TstVynAppManifest::fullManifest()
{
    QString error;
    const auto manifest = VynAppManifest::fromJson(with(R"(
        "name": "My Notes 2", "organization": "Example Ltd", "entry": "pages/start.html",
        "icon": "img/icon.svg", "singleInstance": true, "maintainer": "Ann Example <ann@example.org>",
        "mimeTypes": ["text/plain", "text/markdown"], "categories": ["Office", "TextEditor"],
        "urlSchemes": ["notes", "x-notes+v2"],
        "window": {"title": "Notes", "width": 800, "height": 600, "allowContextMenu": true,
                   "stateName": "main"})"),
                                                   &error);
    QVERIFY2(manifest, qPrintable(error));
    QCOMPARE(manifest->command(), QStringLiteral("my-notes-2"));
    QCOMPARE(manifest->mimeTypes(), (QStringList{ QStringLiteral("text/plain"),
                                                  QStringLiteral("text/markdown") }));
    const QVariantMap settings = manifest->bundleLaunchSettings();
    QCOMPARE(settings.value(QStringLiteral("organizationName")).toString(),
             QStringLiteral("Example Ltd"));
    QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
             QStringLiteral("qrc:/pages/start.html"));
    QCOMPARE(settings.value(QStringLiteral("applicationLogoPath")).toString(),
             QStringLiteral(":/img/icon.svg"));
    QCOMPARE(settings.value(QStringLiteral("singleInstance")), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("title")).toString(), QStringLiteral("Notes"));
    QCOMPARE(settings.value(QStringLiteral("width")).toDouble(), 800.0);
    QCOMPARE(settings.value(QStringLiteral("allowContextMenu")), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("stateName")).toString(), QStringLiteral("main"));
    QCOMPARE(settings.value(QStringLiteral("urlSchemes")).toStringList(),
             (QStringList{ QStringLiteral("notes"), QStringLiteral("x-notes+v2") }));
    QVERIFY(manifest->warnings().isEmpty());

    // From its folder the same settings, with the entry point and the icon as files there.
    QVariantMap fromFolder = manifest->folderLaunchSettings(QStringLiteral("/opt/notes"));
    QCOMPARE(fromFolder.take(QStringLiteral("applicationEntryPoint")).toString(),
             QStringLiteral("file:///opt/notes/pages/start.html"));
    QCOMPARE(fromFolder.take(QStringLiteral("applicationLogoPath")).toString(),
             QStringLiteral("/opt/notes/img/icon.svg"));
    QVariantMap fromBundle = settings;
    fromBundle.remove(QStringLiteral("applicationEntryPoint"));
    fromBundle.remove(QStringLiteral("applicationLogoPath"));
    QCOMPARE(fromFolder, fromBundle);
}

// The name and the organisation stay what the desktop shows; the data folder is named after the
// id and its domain where they cannot name a folder, with a warning.
void TstVynAppManifest::namesThatCannotNameAFolder_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("organizationName");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("a slash in the name")
        << QByteArray(R"("name": "AC/DC", "command": "acdc")") << "org.example.notes"
        << "org.example"
        << QStringList{ QStringLiteral("\"name\" \"AC/DC\" does not name the data folder (a "
                                       "folder name cannot hold \"/\"); \"org.example.notes\" "
                                       "does") };
    QTest::newRow("organisation ..")
        << QByteArray(R"("organization": "..")") << "Notes" << "org.example"
        << QStringList{ QStringLiteral("\"organization\" \"..\" does not name the data folder "
                                       "(a folder name cannot be \".\" or \"..\"); "
                                       "\"org.example\" does") };
    QTest::newRow("dots inside are characters")
        << QByteArray(R"("name": "Notes...", "organization": "A.. B", "command": "notes")")
        << "Notes..." << "A.. B" << QStringList();
}

void TstVynAppManifest::namesThatCannotNameAFolder()
{
    QFETCH(QByteArray, members);
    QString error;
    const auto manifest = VynAppManifest::fromJson(with(members.constData()), &error);
    QVERIFY2(manifest, qPrintable(error));
    const QVariantMap settings = manifest->bundleLaunchSettings();
    QTEST(settings.value(QStringLiteral("applicationName")).toString(), "applicationName");
    QTEST(settings.value(QStringLiteral("organizationName")).toString(), "organizationName");
    QTEST(manifest->warnings(), "warnings");
    QCOMPARE(settings.value(QStringLiteral("title")).toString(), manifest->name());
}

void TstVynAppManifest::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QByteArray("{\"id\": ") << "not valid JSON: ";
    QTest::newRow("not an object") << QByteArray("[1]") << "not a JSON object";
    QTest::newRow("missing id") << without("id") << "\"id\" is missing";
    QTest::newRow("missing name") << without("name") << "\"name\" is missing";
    QTest::newRow("missing version") << without("version") << "\"version\" is missing";
    QTest::newRow("id of one part") << with(R"("id": "notes")") << "\"id\" must be a reverse-DNS name";
    QTest::newRow("id with an empty part") << with(R"("id": "org..notes")") << "reverse-DNS";
    QTest::newRow("id ending in a dot") << with(R"("id": "org.example.")") << "reverse-DNS";
    QTest::newRow("id part beginning with a digit") << with(R"("id": "org.9notes")") << "reverse-DNS";
    QTest::newRow("id with a slash") << with(R"("id": "org.example/../x")") << "reverse-DNS";
    QTest::newRow("id with a space") << with(R"("id": "org.my notes")") << "reverse-DNS";
    QTest::newRow("id as a number") << with(R"("id": 7)") << "\"id\" must be a string";
    QTest::newRow("empty name") << with(R"("name": " ")") << "\"name\" must be a line of text";
    QTest::newRow("name with a line break") << with(R"("name": "a\nb")") << "\"name\" must be a line";
    QTest::newRow("version not beginning with a digit") << with(R"("version": "v1")")
                                                        << "\"version\" must be a version";
    QTest::newRow("version with a hyphen") << with(R"("version": "1.0-2")") << "\"version\" must be";
    QTest::newRow("version as a number") << with(R"("version": 1.5)") << "\"version\" must be a string";
    QTest::newRow("unknown key") << with(R"("singleinstance": true)")
                                 << "unknown key \"singleinstance\"";
    QTest::newRow("singleInstance as text") << with(R"("singleInstance": "yes")")
                                            << "\"singleInstance\" must be true or false";
    QTest::newRow("entry outside the folder") << with(R"("entry": "../index.html")")
                                              << "\"entry\" must be a relative path inside";
    QTest::newRow("absolute entry") << with(R"("entry": "/index.html")") << "\"entry\" must be a relative";
    QTest::newRow("icon of another format") << with(R"("icon": "icon.ico")")
                                            << "\"icon\" must be a PNG or SVG file";
    QTest::newRow("mimeTypes as text") << with(R"("mimeTypes": "text/plain")")
                                       << "\"mimeTypes\" must be a list";
    QTest::newRow("scheme with capitals") << with(R"("urlSchemes": ["Notes"])")
                                          << "\"urlSchemes\" must be a list of URL schemes";
    QTest::newRow("scheme with its colon") << with(R"("urlSchemes": ["notes:"])")
                                           << "\"urlSchemes\" must be a list of URL schemes";
    QTest::newRow("scheme of the browser") << with(R"("urlSchemes": ["notes", "https"])")
                                           << "\"urlSchemes\": \"https\" belongs to the browser";
    QTest::newRow("media type without subtype") << with(R"("mimeTypes": ["text"])")
                                                << "\"mimeTypes\" must be a list of media types";
    QTest::newRow("category with a semicolon") << with(R"("categories": ["A;B"])")
                                               << "\"categories\" must be a list of desktop";
    QTest::newRow("window not an object") << with(R"("window": [])") << "\"window\" must be an object";
    QTest::newRow("unknown window option") << with(R"("window": {"widht": 3})")
                                           << "\"window\" has an unknown option \"widht\"";
    QTest::newRow("window width as text") << with(R"("window": {"width": "800"})")
                                          << "\"window\": \"width\" must be a number";
    QTest::newRow("command with capitals") << with(R"("command": "Notes")") << "\"command\" must be a name";
    QTest::newRow("name that makes no command") << with(R"("name": "\u00e9\u00e9")")
                                                << "cannot make a command name of";
    QTest::newRow("maintainer without address") << with(R"("maintainer": "Ann")")
                                                << "\"maintainer\" must be a name and an address";
}

void TstVynAppManifest::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString message;
    QVERIFY(!VynAppManifest::fromJson(json, &message));
    QVERIFY2(message.contains(error), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));
}

void TstVynAppManifest::readNamesTheFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!VynAppManifest::read(dir.path(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot read ") + dir.filePath(QStringLiteral("vyn.json"))),
             qPrintable(error));
    QFile file(dir.filePath(QStringLiteral("vyn.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(without("name"));
    file.close();
    QVERIFY(!VynAppManifest::read(dir.path(), &error));
    QCOMPARE(error, file.fileName() + QStringLiteral(": \"name\" is missing"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(minimal);
    file.close();
    QVERIFY(VynAppManifest::read(dir.path(), &error));
}

QTEST_GUILESS_MAIN(TstVynAppManifest)
#include "tst_vynappmanifest.moc"
