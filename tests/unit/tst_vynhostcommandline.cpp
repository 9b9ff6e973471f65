#include "vynhostcommandline.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVynHostCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void entryAndArguments()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath("index.html");
        QFile(page).open(QIODevice::WriteOnly);

        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({page, "--", "a", "--b"}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value("applicationEntryPoint").toString(),
                 QUrl::fromLocalFile(page).toString());
        QCOMPARE(settings.value("arguments").toStringList(), QStringList({"a", "--b"}));
    }

    void urlEntryIsKeptAsWritten()
    {
        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({"qrc:/app/index.html"}));
        QCOMPARE(commandLine.variantSettings().value("applicationEntryPoint").toString(),
                 QString("qrc:/app/index.html"));
        QCOMPARE(commandLine.variantSettings().value("arguments").toStringList(), QStringList());
    }

    void settingsFileThenSetOverrides()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("s.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"title": "from file", "width": 640, "allowHistory": true,
                      "vynResources": ["a", "b"], "arguments": ["kept"], "extra": {"k": 1}})");
        file.close();

        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({"--settings", file.fileName(), "--set", "title=from set", "--", "x"}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value("title").toString(), QString("from set"));
        QCOMPARE(settings.value("width").type(), QVariant::Double);
        QCOMPARE(settings.value("allowHistory").type(), QVariant::Bool);
        QCOMPARE(settings.value("vynResources").toList().size(), 2);
        QCOMPARE(settings.value("arguments").toStringList(), QStringList({"kept"}));

        const auto table = commandLine.stringTableSettings();
        QCOMPARE(QString::fromStdString(table.at("title")), QString("from set"));
        QCOMPARE(QString::fromStdString(table.at("width")), QString("640"));
        QCOMPARE(QString::fromStdString(table.at("allowHistory")), QString("true"));
        QCOMPARE(QString::fromStdString(table.at("vynResources")), QString(R"(["a","b"])"));
        QCOMPARE(QString::fromStdString(table.at("extra")), QString(R"({"k":1})"));
    }

    void stringTableAddsNoArguments()
    {
        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({"--kind", "2", "page.html", "--", "x"}));
        QCOMPARE(commandLine.kind(), 2);
        QVERIFY(commandLine.stringTableSettings().count("arguments") == 0);
    }

    void actions()
    {
        VynHostCommandLine help;
        QVERIFY(help.parse({"--help"}));
        QCOMPARE(help.action(), VynHostCommandLine::Action::Help);
        VynHostCommandLine version;
        QVERIFY(version.parse({"--version"}));
        QCOMPARE(version.action(), VynHostCommandLine::Action::Version);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option --bogus";
        QTest::newRow("missing value") << QStringList{"--set"} << "option --set needs a value";
        QTest::newRow("set without equals") << QStringList{"--set", "title"} << "--set expects";
        QTest::newRow("kind not a number") << QStringList{"--kind", "two"} << "--kind expects";
        QTest::newRow("missing settings file")
            << QStringList{"--settings", "/nonexistent/s.json"} << "cannot read settings file";
        QTest::newRow("two entries") << QStringList{"a.html", "b.html"} << "more than one entry";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, errorStart);
        VynHostCommandLine commandLine;
        QVERIFY(!commandLine.parse(args));
        QVERIFY2(commandLine.error().startsWith(errorStart), qPrintable(commandLine.error()));
        QVERIFY(!commandLine.error().contains('\n'));
    }

    void malformedSettingsFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray(R"({"a": [1, 2)");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("empty") << QByteArray();
    }

    void malformedSettingsFiles()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("s.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        VynHostCommandLine commandLine;
        QVERIFY(!commandLine.parse({"--settings", file.fileName()}));
        QVERIFY2(commandLine.error().startsWith("malformed settings file"),
                 qPrintable(commandLine.error()));
    }
};

QTEST_GUILESS_MAIN(TestVynHostCommandLine)
#include "tst_vynhostcommandline.moc"
