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
        const QString page = dir.filePath(QStringLiteral("index.html"));
        QFile(page).open(QIODevice::WriteOnly);

        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse(
            {page, QStringLiteral("--"), QStringLiteral("a"), QStringLiteral("--b")}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
                 QUrl::fromLocalFile(page).toString());
        QCOMPARE(settings.value(QStringLiteral("arguments")).toStringList(),
                 QStringList({QStringLiteral("a"), QStringLiteral("--b")}));
    }

    void urlEntryIsKeptAsWritten()
    {
        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({QStringLiteral("qrc:/app/index.html")}));
        QCOMPARE(
            commandLine.variantSettings().value(QStringLiteral("applicationEntryPoint")).toString(),
            QStringLiteral("qrc:/app/index.html"));
        QCOMPARE(commandLine.variantSettings().value(QStringLiteral("arguments")).toStringList(),
                 QStringList());
    }

    void settingsFileThenSetOverrides()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("s.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"title": "from file", "width": 640, "allowHistory": true,
                      "vynResources": ["a", "b"], "arguments": ["kept"], "extra": {"k": 1}})");
        file.close();

        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({QStringLiteral("--settings"), file.fileName(),
                                   QStringLiteral("--set"), QStringLiteral("title=from set"),
                                   QStringLiteral("--"), QStringLiteral("x")}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("title")).toString(), QStringLiteral("from set"));
        QCOMPARE(settings.value(QStringLiteral("width")).type(), QVariant::Double);
        QCOMPARE(settings.value(QStringLiteral("allowHistory")).type(), QVariant::Bool);
        QCOMPARE(settings.value(QStringLiteral("vynResources")).toList().size(), 2);
        QCOMPARE(settings.value(QStringLiteral("arguments")).toStringList(),
                 QStringList({QStringLiteral("kept")}));

        const auto table = commandLine.stringTableSettings();
        QCOMPARE(QString::fromStdString(table.at("title")), QStringLiteral("from set"));
        QCOMPARE(QString::fromStdString(table.at("width")), QStringLiteral("640"));
        QCOMPARE(QString::fromStdString(table.at("allowHistory")), QStringLiteral("true"));
        QCOMPARE(QString::fromStdString(table.at("vynResources")), QStringLiteral(R"(["a","b"])"));
        QCOMPARE(QString::fromStdString(table.at("extra")), QStringLiteral(R"({"k":1})"));
    }

    void stringTableAddsNoArguments()
    {
        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({QStringLiteral("--kind"), QStringLiteral("2"),
                                   QStringLiteral("page.html"), QStringLiteral("--"),
                                   QStringLiteral("x")}));
        QCOMPARE(commandLine.kind(), 2);
        QVERIFY(commandLine.stringTableSettings().count("arguments") == 0);
    }

    void actions()
    {
        VynHostCommandLine help;
        QVERIFY(help.parse({QStringLiteral("--help")}));
        QCOMPARE(help.action(), VynHostCommandLine::Action::Help);
        VynHostCommandLine version;
        QVERIFY(version.parse({QStringLiteral("--version")}));
        QCOMPARE(version.action(), VynHostCommandLine::Action::Version);
        VynHostCommandLine apiJson;
        QVERIFY(apiJson.parse({QStringLiteral("--api-json")}));
        QCOMPARE(apiJson.action(), VynHostCommandLine::Action::ApiJson);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--bogus")} << "unknown option --bogus";
        QTest::newRow("missing value")
            << QStringList{QStringLiteral("--set")} << "option --set needs a value";
        QTest::newRow("set without equals")
            << QStringList{QStringLiteral("--set"), QStringLiteral("title")} << "--set expects";
        QTest::newRow("kind not a number")
            << QStringList{QStringLiteral("--kind"), QStringLiteral("two")} << "--kind expects";
        QTest::newRow("missing settings file")
            << QStringList{QStringLiteral("--settings"), QStringLiteral("/nonexistent/s.json")}
            << "cannot read settings file";
        QTest::newRow("two entries")
            << QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}
            << "more than one entry";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, errorStart);
        VynHostCommandLine commandLine;
        QVERIFY(!commandLine.parse(args));
        QVERIFY2(commandLine.error().startsWith(errorStart), qPrintable(commandLine.error()));
        QVERIFY(!commandLine.error().contains(QLatin1Char('\n')));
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
        QFile file(dir.filePath(QStringLiteral("s.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        VynHostCommandLine commandLine;
        QVERIFY(!commandLine.parse({QStringLiteral("--settings"), file.fileName()}));
        QVERIFY2(commandLine.error().startsWith(QStringLiteral("malformed settings file")),
                 qPrintable(commandLine.error()));
    }
};

QTEST_GUILESS_MAIN(TestVynHostCommandLine)
#include "tst_vynhostcommandline.moc"
