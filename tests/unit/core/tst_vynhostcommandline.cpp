/*
 * Runs the host's command line parser on made-up argument lists and compares what comes out:
 * variant settings, a string table, an error text, or warnings. Most tests build the files they
 * need in a temporary folder, call parse() on a fresh VynHostCommandLine and then read its
 * accessors; parse() has to come first, since settings, error and action are its results.
 * Table-driven tests come in pairs, a _data slot that lists rows and a slot of the same base name
 * that Qt Test runs once for each row. Texts such as APP and S in those rows stand for paths known
 * only at run time and are replaced before the comparison. The warning tests also need the
 * description of the settings that the build supplies, read anew by buildCheck().
 */
#include "vynhostcommandline.h"
#include "vynhostsettingscheck.h"

#include <QTemporaryDir>
#include <QtTest>

// True only if the file opened and every byte was accepted. The QFile is destroyed on return,
// which flushes and closes it, so a parse() that follows reads the full content.
static bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The check as the host makes it, from the description of this build.
static VynHostSettingsCheck buildCheck()
{
    // VYN_API_JSON has to be a string literal defined by the build, since QStringLiteral works on
    // literals only. If the file can't be opened, the check is built from an empty byte array.
    QFile description(QStringLiteral(VYN_API_JSON));
    return VynHostSettingsCheck::fromDescription(
        description.open(QIODevice::ReadOnly) ? description.readAll() : QByteArray());
}

// Keeps the rows of the tables short: plain UTF-8 literals become a QStringList in the same order,
// which can be appended to another list with +.
static QStringList words(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* word : list)
        result.append(QString::fromUtf8(word));
    return result;
}

// Qt Test finds the tests through the meta-object: each private slot is run as a test, except
// those ending in _data, which fill the table for the slot named without that ending. A renamed
// test needs its _data slot renamed too, or it loses its rows.
class TestVynHostCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // A local path given as the entry comes out as a file URL. The first "--" is dropped and the
    // words after it become the arguments, so "--b" is passed on and not rejected as an unknown
    // option.
    void entryAndArguments()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("index.html"));
        // The page has to exist, because parse() refuses a path to a missing file. An empty one is
        // enough; the temporary QFile closes it at the end of the statement.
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

    // A folder given as the entry stands for the index.html in it. The options stand on both sides
    // of the entry here, so their position relative to it must not matter.
    void developerModeAndFolderEntry()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("index.html"));
        QVERIFY(QFile(page).open(QIODevice::WriteOnly));

        VynHostCommandLine commandLine;
        QVERIFY(
            commandLine.parse({QStringLiteral("--dev"), dir.path(), QStringLiteral("--watch")}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
                 QUrl::fromLocalFile(page).toString());
        QCOMPARE(settings.value(QStringLiteral("developerMode")), QVariant(true));
        QCOMPARE(settings.value(QStringLiteral("watchFiles")), QVariant(true));
        // The same two switches again, in the form where each value is text: the boolean true has
        // to appear as "true".
        const auto table = commandLine.stringTableSettings();
        QCOMPARE(QString::fromStdString(table.at("developerMode")), QStringLiteral("true"));
        QCOMPARE(QString::fromStdString(table.at("watchFiles")), QStringLiteral("true"));

        // Without the options the keys are absent, not present with the value false, so whatever
        // default applies further on is not overridden.
        VynHostCommandLine plain;
        QVERIFY(plain.parse({page}));
        QVERIFY(!plain.variantSettings().contains(QStringLiteral("developerMode")));
        QVERIFY(!plain.variantSettings().contains(QStringLiteral("watchFiles")));

        // Options apply in the order given.
        VynHostCommandLine overridden;
        // --dev first sets developerMode to true, then the later --set replaces it. The value
        // expected is the text "false", because --set passes on what follows the equals sign as a
        // string.
        QVERIFY(overridden.parse({QStringLiteral("--dev"), QStringLiteral("--set"),
                                  QStringLiteral("developerMode=false"), page}));
        QCOMPARE(overridden.variantSettings().value(QStringLiteral("developerMode")),
                 QVariant(QStringLiteral("false")));
    }

    // An entry that is already a URL must not be resolved against the working folder or turned
    // into a file URL. With no "--" on the command line, reading the arguments gives an empty
    // list.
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

    // A URL of one of the application's schemes is the URL to open, before the entry point or
    // after it, the schemes given in any letter case; any other URL is an entry point.
    void urlOfTheApplicationsSchemes_data()
    {
        QTest::addColumn<QStringList>("args");
        // An empty entry marks a row whose parse is expected to fail; the url column is then not
        // looked at.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("url");
        // The capital N is deliberate: the rows use "notes:" and "NOTES:", so they pass only if
        // schemes are compared without regard to case. The URL itself keeps the case it was
        // written in.
        const QStringList schemes{QStringLiteral("--set"), QStringLiteral("urlSchemes=Notes")};
        QTest::newRow("after the entry")
            << schemes + words({"qrc:/index.html", "notes://open/42?x=1"}) << "qrc:/index.html"
            << "notes://open/42?x=1";
        QTest::newRow("before the entry")
            << schemes + words({"NOTES:today", "qrc:/index.html"}) << "qrc:/index.html"
            << "NOTES:today";
        // "notes:x" is met before the option that makes notes a scheme of the application. Words
        // can therefore be sorted into entry point and URL to open only after all options have
        // been read.
        QTest::newRow("schemes from a later --set")
            << words({"qrc:/index.html", "notes:x", "--set", "urlSchemes=notes"})
            << "qrc:/index.html" << "notes:x";
        // With no urlSchemes set, "notes:x" is just another entry point and clashes with the qrc
        // one.
        QTest::newRow("no schemes: a second entry")
            << words({"qrc:/index.html", "notes:x"}) << QString() << QString();
    }

    void urlOfTheApplicationsSchemes()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, entry);
        QFETCH(QString, url);
        VynHostCommandLine commandLine;
        // One comparison serves both kinds of row: parse() has to succeed exactly when the row
        // names an entry.
        QCOMPARE(commandLine.parse(args), !entry.isEmpty());
        if (entry.isEmpty()) {
            QVERIFY(commandLine.error().startsWith(QLatin1String("more than one entry point")));
            return;
        }
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(), entry);
        QCOMPARE(settings.value(QStringLiteral("urlToOpen")).toString(), url);
    }

    // --log names the log file relative to the working folder; "-/" names the data folder.
    void logFileOption()
    {
        // With /work as the working folder, "logs/app.log" becomes /work/logs/app.log. Neither the
        // folder logs nor the file is created here, so parse() must not depend on them.
        VynHostCommandLine relative;
        QVERIFY(relative.parse(words({"--log", "logs/app.log", "qrc:/index.html"})));
        QCOMPARE(relative.variantSettings().value(QStringLiteral("logFile")).toString(),
                 QDir::current().absoluteFilePath(QStringLiteral("logs/app.log")));
        VynHostCommandLine inData;
        // The value begins with a dash but is still taken as the value of --log, and it is handed
        // on unresolved.
        QVERIFY(inData.parse(words({"qrc:/index.html", "--log", "-/app.log"})));
        QCOMPARE(inData.variantSettings().value(QStringLiteral("logFile")).toString(),
                 QStringLiteral("-/app.log"));
        // As the last word, --log has nothing to take as its value. That is an error even though
        // the entry point before it is fine.
        VynHostCommandLine missing;
        QVERIFY(!missing.parse(words({"qrc:/index.html", "--log"})));
        QCOMPARE(missing.error(), QStringLiteral("option --log needs a value"));
    }

    // Covers a settings file that supplies everything, the entry point included, with one key
    // replaced by --set. Both output forms are checked against the same input.
    void settingsFileThenSetOverrides()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("s.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"title": "from file", "width": 640, "allowHistory": true,
                      "vynResources": ["a", "b"], "arguments": ["kept"], "extra": {"k": 1},
                      "applicationEntryPoint": "qrc:/index.html"})");
        // Closing flushes the buffered text; parse() opens the file by name and would otherwise
        // find it empty or cut short.
        file.close();

        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({QStringLiteral("--settings"), file.fileName(),
                                   QStringLiteral("--set"), QStringLiteral("title=from set"),
                                   QStringLiteral("--"), QStringLiteral("x")}));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("title")).toString(), QStringLiteral("from set"));
        // JSON types survive in the variant form: the number is a double even though 640 is
        // written without a fraction, and the boolean stays a boolean.
        QCOMPARE(settings.value(QStringLiteral("width")).type(), QVariant::Double);
        QCOMPARE(settings.value(QStringLiteral("allowHistory")).type(), QVariant::Bool);
        QCOMPARE(settings.value(QStringLiteral("vynResources")).toList().size(), 2);
        // The list from the file stands as it is: "x" after "--" neither replaces "kept" nor is
        // added to it.
        QCOMPARE(settings.value(QStringLiteral("arguments")).toStringList(),
                 QStringList({QStringLiteral("kept")}));

        // In the string table a whole number has no decimal point ("640"), and lists and objects
        // become compact JSON without spaces.
        const auto table = commandLine.stringTableSettings();
        QCOMPARE(QString::fromStdString(table.at("title")), QStringLiteral("from set"));
        QCOMPARE(QString::fromStdString(table.at("width")), QStringLiteral("640"));
        QCOMPARE(QString::fromStdString(table.at("allowHistory")), QStringLiteral("true"));
        // The relative names "a" and "b" have been resolved against the folder of the settings
        // file before they are written as JSON. Both paths go into a single arg() call, which
        // fills the places in one pass, so a percent sign in the first path can't be mistaken for
        // a place marker.
        QCOMPARE(QString::fromStdString(table.at("vynResources")),
                 QStringLiteral(R"(["%1","%2"])")
                     .arg(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))));
        QCOMPARE(QString::fromStdString(table.at("extra")), QStringLiteral(R"({"k":1})"));
    }

    // Everything after "--" is the application's, words that look like options of the host or of
    // the toolkit included.
    void applicationArgumentsAreNotOptions()
    {
        VynHostCommandLine commandLine;
        const QStringList application{QStringLiteral("--settings"), QStringLiteral("x.json"),
                                      QStringLiteral("-platform"), QStringLiteral("foo"),
                                      QStringLiteral("-reverse"), QStringLiteral("--set"),
                                      QStringLiteral("title=no"), QStringLiteral("--")};
        // Only the first "--" separates. The list ends with a second one, which has to arrive as
        // an ordinary argument, and "--set title=no" in the middle must not create a title.
        QVERIFY(commandLine.parse(QStringList{QStringLiteral("qrc:/a.html"), QStringLiteral("--")}
                                  + application));
        const QVariantMap settings = commandLine.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("arguments")).toStringList(), application);
        QVERIFY(!settings.contains(QStringLiteral("title")));
    }

    void setAppliesAfterSettingsFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("title");
        // first.json and second.json set the title to "first" and "second".
        QTest::newRow("file alone") << words({"--settings", "first.json"}) << "first";
        QTest::newRow("set after the file")
            << words({"--settings", "first.json", "--set", "title=set"}) << "set";
        QTest::newRow("set before the file")
            << words({"--set", "title=set", "--settings", "first.json"}) << "set";
        // The decisive row: second.json is read after the --set, yet "set" wins. Applying options
        // strictly from left to right would give "second", so values from --set have to be laid
        // over the files once all of them are read.
        QTest::newRow("set between two files")
            << words({"--settings", "first.json", "--set", "title=set", "--settings",
                           "second.json"})
            << "set";
        QTest::newRow("later file wins over the earlier")
            << words({"--settings", "first.json", "--settings", "second.json"}) << "second";
        // Among several --set for one key, the order on the command line decides: "early" and then
        // "late" leaves "late".
        QTest::newRow("later set wins over the earlier")
            << words({"--set", "title=early", "--settings", "first.json", "--set",
                           "title=late"})
            << "late";
    }

    void setAppliesAfterSettingsFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, title);
        QTemporaryDir dir;
        // Writes {"title": "first"} and {"title": "second"}. Each QFile goes out of scope at the
        // end of its round, so both files are complete before parse() runs.
        for (const char* name : {"first", "second"}) {
            QFile file(dir.filePath(QLatin1String(name) + QStringLiteral(".json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(R"({"title": ")") + name + "\"}");
        }
        // The rows hold bare file names, as the temporary folder doesn't exist when they are made.
        // QFETCH gave a local copy, so rewriting first.json to its full path leaves the table
        // alone.
        for (QString& arg : args) {
            if (arg.endsWith(QLatin1String(".json")))
                arg = dir.filePath(arg);
        }
        VynHostCommandLine commandLine;
        // The entry is added because neither file names one and parse() would otherwise fail with
        // "no entry point". On failure the message shows the parser's own error.
        QVERIFY2(commandLine.parse(args << QStringLiteral("qrc:/index.html")),
                 qPrintable(commandLine.error()));
        QCOMPARE(commandLine.variantSettings().value(QStringLiteral("title")).toString(), title);
        QCOMPARE(QString::fromStdString(commandLine.stringTableSettings().at("title")), title);
    }

    // Words after "--" appear under "arguments" in the variant settings, but they must not add
    // such a key to the string table. The test also checks that --kind is read as a number.
    void stringTableAddsNoArguments()
    {
        VynHostCommandLine commandLine;
        QVERIFY(commandLine.parse({QStringLiteral("--kind"), QStringLiteral("2"),
                                   QStringLiteral("qrc:/page.html"), QStringLiteral("--"),
                                   QStringLiteral("x")}));
        QCOMPARE(commandLine.kind(), 2);
        QVERIFY(commandLine.stringTableSettings().count("arguments") == 0);
    }

    // These three options need no entry point: parse() succeeds without one, where an empty
    // command line fails. A caller therefore has to look at action() before it relies on there
    // being a page to open.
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
        // Only the beginning of the error is compared, so the rest of a message may change freely.
        // Rows about a lacking entry point must use exactly "no entry point", as errors() derives
        // a second expectation from that text.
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
        // The row creates neither file, so the clash has to be reported before any check that an
        // entry exists; otherwise the error would be about a missing file.
        QTest::newRow("two entries")
            << QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}
            << "more than one entry";
        // The error names the URL that is one too many, notes:b, not the one accepted before it.
        QTest::newRow("two URLs to open")
            << words({"--set", "urlSchemes=notes", "qrc:/index.html", "notes:a", "notes:b"})
            << "more than one URL to open: notes:b";
        QTest::newRow("no entry point") << QStringList() << "no entry point";
        QTest::newRow("only settings, none an entry point")
            << QStringList{QStringLiteral("--set"), QStringLiteral("title=x")} << "no entry point";
        // A key that is present but empty counts as no entry point; the empty text must not be
        // resolved to the working folder.
        QTest::newRow("an entry point set empty")
            << QStringList{QStringLiteral("--set"), QStringLiteral("applicationEntryPoint=")}
            << "no entry point";
        QTest::newRow("a file that does not exist")
            << QStringList{QStringLiteral("/nonexistent/indx.html")}
            << "no such file: /nonexistent/indx.html";
        // Relies on the root folder of the machine holding no index.html, and on Unix paths, as
        // does the next row.
        QTest::newRow("a folder without index.html")
            << QStringList{QStringLiteral("/")} << "no index.html in the folder /";
        // The path exists but is no regular file, so a plain test for existence would let it
        // through.
        QTest::newRow("a device") << QStringList{QStringLiteral("/dev/null")}
                                  << "not a file: /dev/null";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, errorStart);
        VynHostCommandLine commandLine;
        QVERIFY(!commandLine.parse(args));
        QVERIFY2(commandLine.error().startsWith(errorStart), qPrintable(commandLine.error()));
        // An error has to fit on one line, whatever the input was.
        QVERIFY(!commandLine.error().contains(QLatin1Char('\n')));
        // Checked for each row, so lacksEntryPoint() must also be false for all other failures,
        // such as an entry that is given but doesn't exist.
        QCOMPARE(commandLine.lacksEntryPoint(), errorStart == QLatin1String("no entry point"));
    }

    // Paths in a settings file are taken from its folder, paths given with --set or as ENTRY from
    // the working folder; URLs and resource paths stay as they are.
    void relativePaths()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("conf/app")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("conf/app/index.html")), "<p>"));
        // The 7 is no path and has to pass through the resolving of the list untouched. "app" is a
        // folder, so it is first resolved and then replaced by its index.html.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("conf/s.json")),
                          R"({"vynResources": ["dist/a.vynb", "/abs/b.vynb", 7],
                              "applicationEntryPoint": "app",
                              "applicationLogoPath": "icon.png"})"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("conf/u.json")),
                          R"({"applicationEntryPoint": "qrc:/index.html",
                              "applicationLogoPath": ":/icon.png"})"));
        // The working folder belongs to the whole process, so it is remembered here and put back
        // at the end. It is moved to the parent of conf so that resolving against the wrong folder
        // gives a visibly different path.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        // Relative to the working folder, "icon.png" would be <dir>/icon.png; expected is
        // <dir>/conf/icon.png, next to the settings file. Neither the icon nor dist/a.vynb is
        // created, so only the entry point may be required to exist.
        VynHostCommandLine fromFile;
        QVERIFY2(fromFile.parse({QStringLiteral("--settings"), QStringLiteral("conf/s.json")}),
                 qPrintable(fromFile.error()));
        QVariantMap settings = fromFile.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("vynResources")).toList(),
                 (QVariantList{dir.filePath(QStringLiteral("conf/dist/a.vynb")),
                               QStringLiteral("/abs/b.vynb"), 7.0}));
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
                 QUrl::fromLocalFile(dir.filePath(QStringLiteral("conf/app/index.html")))
                     .toString());
        QCOMPARE(settings.value(QStringLiteral("applicationLogoPath")).toString(),
                 dir.filePath(QStringLiteral("conf/icon.png")));

        // The same key now comes from --set, so "i.png" is resolved against the working folder,
        // without conf. The entry on the command line is not counted as a second one beside that
        // of the file, and its trailing slash must not end up doubled in the URL.
        VynHostCommandLine fromSet;
        QVERIFY2(fromSet.parse({QStringLiteral("--settings"), QStringLiteral("conf/s.json"),
                                QStringLiteral("--set"), QStringLiteral("applicationLogoPath=i.png"),
                                QStringLiteral("conf/app/")}),
                 qPrintable(fromSet.error()));
        settings = fromSet.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("applicationLogoPath")).toString(),
                 dir.filePath(QStringLiteral("i.png")));
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
                 QUrl::fromLocalFile(dir.filePath(QStringLiteral("conf/app/index.html")))
                     .toString());

        // "qrc:" and ":/" have no place in the file system; putting the folder conf in front of
        // them would break them.
        VynHostCommandLine urls;
        QVERIFY(urls.parse({QStringLiteral("--settings"), QStringLiteral("conf/u.json")}));
        settings = urls.variantSettings();
        QCOMPARE(settings.value(QStringLiteral("applicationEntryPoint")).toString(),
                 QStringLiteral("qrc:/index.html"));
        QCOMPARE(settings.value(QStringLiteral("applicationLogoPath")).toString(),
                 QStringLiteral(":/icon.png"));
        QVERIFY(QDir::setCurrent(previous));
    }

    void warnings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("kind");
        // The full list of warnings, in order; an empty list means that none may appear. " in S "
        // stands for the path of the settings file, which warnings() fills in.
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        const auto one = [](const char* text) { return QStringList{QString::fromUtf8(text)}; };
        // Values that can be converted are accepted in silence: the text "FALSE" and the number 1
        // for booleans, or a single string where a list of strings is wanted.
        QTest::newRow("known keys of every kind") << QByteArray(
            R"({"title": "t", "width": 640, "h": "480", "escToClose": "FALSE", "allowHistory": 1,
                "vynResources": [], "arguments": "one", "trustedOrigins": "qrc:"})")
            << none << 1 << none;
        QTest::newRow("a letter missing")
            << QByteArray(R"({"vynResource": ["a.vynb"]})") << none << 1
            << one(R"(setting "vynResource" in S is not a known setting; did you mean "vynResources"?)");
        // "entryPoint" is eleven letters short of the key and differs in the case of one more, so
        // counting edits alone would hardly find it; the suggestion has to consider parts of keys
        // as well.
        QTest::newRow("a part of a key")
            << QByteArray(R"({"entryPoint": "x"})") << none << 1
            << one(R"(setting "entryPoint" in S is not a known setting; did you mean "applicationEntryPoint"?)");
        // The file is empty here so that the warning can only come from --set. Its wording names
        // the option in place of a file, and the replacement of S leaves it as it is.
        QTest::newRow("letters swapped, with --set") << QByteArray("{}")
            << QStringList{QStringLiteral("widht=3")} << 1
            << one(R"(setting "widht" given with --set is not a known setting; did you mean "width"?)");
        // Keys are case-sensitive: "Title" is unknown, but the suggestion ignores case.
        QTest::newRow("another letter case")
            << QByteArray(R"({"Title": "x"})") << none << 1
            << one(R"(setting "Title" in S is not a known setting; did you mean "title"?)");
        QTest::newRow("nothing close")
            << QByteArray(R"({"zzz": 1})") << none << 1
            << one(R"(setting "zzz" in S is not a known setting (none is close; vyn --api-json lists them))");
        // Unlike "arguments", this key doesn't take a single string as a list of one. The text is
        // quoted as written, so a relative path outside a list must not have been resolved.
        QTest::newRow("a string for a list")
            << QByteArray(R"({"vynResources": "dist/app.vynb"})") << none << 1
            << one(R"(setting "vynResources" in S should be a list, not the text "dist/app.vynb": an empty list is used)");
        QTest::newRow("a list for text")
            << QByteArray(R"({"title": ["a"]})") << none << 1
            << one(R"(setting "title" in S should be text, not a list: the empty text is used)");
        // The digits at the start don't count: "640px" gives 0, not 640.
        QTest::newRow("text that is no number")
            << QByteArray(R"({"width": "640px"})") << none << 1
            << one(R"(setting "width" in S should be a number, not the text "640px": 0 is used)");
        QTest::newRow("a word that counts as true")
            << QByteArray(R"({"escToClose": "no"})") << none << 1
            << one(R"(setting "escToClose" in S is the text "no", which counts as true)");
        QTest::newRow("null for a boolean")
            << QByteArray(R"({"allowHistory": null})") << none << 1
            << one(R"(setting "allowHistory" in S should be true or false, not null: false is used)");
        QTest::newRow("an object for a string list")
            << QByteArray(R"({"arguments": {"a": 1}})") << none << 1
            << one(R"(setting "arguments" in S should be a list of strings, not an object: an empty list is used)");
        // Kind 2 turns the list into the text ["/a.vynb"], which is no longer a list. The width
        // becomes "640", which still reads as a number and so gives no warning. The path is
        // absolute so that the expected text doesn't depend on the temporary folder.
        QTest::newRow("a list made text by --kind 2")
            << QByteArray(R"({"vynResources": ["/a.vynb"], "width": 640})") << none << 2
            << one(R"(setting "vynResources" in S should be a list, not the text "["/a.vynb"]": an empty list is used (--kind 2 hands every setting on as text))");
        QTest::newRow("--kind 3") << QByteArray(R"({"title": 1})") << none << 3
            << one("with --kind 3 the runtime gets no settings: the entry point and every other "
                   "setting are left out");
    }

    void warnings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, sets);
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.json"));
        QVERIFY(writeFile(path, json));
        QStringList args{QStringLiteral("--settings"), path, QStringLiteral("--kind"),
                         QString::number(kind)};
        // Each entry gets a --set of its own, as the option takes a single key=value word.
        for (const QString& set : sets)
            args << QStringLiteral("--set") << set;
        args << QStringLiteral("qrc:/index.html");
        VynHostCommandLine commandLine;
        QVERIFY2(commandLine.parse(args), qPrintable(commandLine.error()));
        // The spaces around S are part of the pattern, so a capital S elsewhere in a message is
        // not touched.
        expected.replaceInStrings(QStringLiteral(" in S "), QStringLiteral(" in ") + path + QLatin1Char(' '));
        QCOMPARE(commandLine.warnings(buildCheck()), expected);
    }

    // A folder with a manifest starts as its package does, from its files; so does the manifest
    // given as a settings file. Options win over it; developer mode keeps data of its own.
    void manifests_data()
    {
        QTest::addColumn<QStringList>("args");  // APP: the application folder
        QTest::addColumn<QVariantMap>("expected");
        const QString app = QStringLiteral("APP");
        const QVariantMap packaged{
            {QStringLiteral("applicationEntryPoint"), QStringLiteral("file://APP/start.html")},
            {QStringLiteral("applicationLogoPath"), QStringLiteral("APP/icon.svg")},
            {QStringLiteral("applicationId"), QStringLiteral("org.example.notes")},
            {QStringLiteral("applicationName"), QStringLiteral("Notes")},
            {QStringLiteral("organizationName"), QStringLiteral("Example")},
            {QStringLiteral("title"), QStringLiteral("Notes")},
            {QStringLiteral("width"), 640.0},
            {QStringLiteral("height"), 480.0},
            {QStringLiteral("polyfills"), true},
            {QStringLiteral("singleInstance"), true},
        };
        // Copies the packaged settings and replaces or adds the given keys, so a row states only
        // its differences.
        const auto changed = [&](std::initializer_list<std::pair<const char*, QVariant>> keys) {
            QVariantMap settings = packaged;
            for (const auto& key : keys)
                settings.insert(QLatin1String(key.first), key.second);
            return settings;
        };
        QTest::newRow("the folder") << QStringList{app} << packaged;
        QTest::newRow("the manifest as a settings file")
            << QStringList{QStringLiteral("--settings"), QStringLiteral("APP/vyn.json")} << packaged;
        // The folder comes last on the command line, yet its manifest is the lowest layer: the
        // title from extra.json and the width from --set both win. The width is the text "300", as
        // values from --set are strings.
        QTest::newRow("options win over the manifest")
            << words({"--set", "width=300", "--settings", "APP/extra.json", "APP"})
            << changed({{"width", QStringLiteral("300")}, {"title", QStringLiteral("Extra")}});
        QTest::newRow("developer mode keeps data of its own")
            << words({"--dev", "APP"})
            << changed({{"organizationName", QStringLiteral("Example (developer mode)")},
                        {"developerMode", true}});
        // The value given equals the one in the manifest, and still the suffix is left off. What
        // counts is that the key was given, not that it differs; the next row shows the same for
        // applicationName.
        QTest::newRow("unless told the organisation")
            << words({"--dev", "--set", "organizationName=Example", "APP"})
            << changed({{"organizationName", QStringLiteral("Example")}, {"developerMode", true}});
        QTest::newRow("or the name")
            << words({"--dev", "--set", "applicationName=Notes", "APP"})
            << changed({{"developerMode", true}});
    }

    void manifests()
    {
        QFETCH(QStringList, args);
        QFETCH(QVariantMap, expected);
        QTemporaryDir dir;
        const QString app = dir.path();
        QVERIFY(writeFile(dir.filePath(QStringLiteral("start.html")), "<p>"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("icon.svg")), "<svg/>"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("extra.json")), R"({"title": "Extra"})"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vyn.json")), R"({
            "id": "org.example.notes", "name": "Notes", "version": "1.0",
            "organization": "Example", "entry": "start.html", "icon": "icon.svg",
            "singleInstance": true, "window": {"width": 640, "height": 480, "polyfills": true}})"));
        // Replaces APP inside longer words too, so "APP/vyn.json" becomes a full path.
        args.replaceInStrings(QStringLiteral("APP"), app);
        VynHostCommandLine commandLine;
        QVERIFY2(commandLine.parse(args), qPrintable(commandLine.error()));
        QVariantMap settings = commandLine.variantSettings();
        // The maps are compared whole, and the rows say nothing about these two keys, so they are
        // taken out first.
        settings.remove(QStringLiteral("arguments"));
        settings.remove(QStringLiteral("organizationDomain"));
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Only strings can contain APP. Passing the others through toString() would turn 640.0
            // and true into text and lose their type.
            if (it.value().type() == QVariant::String)
                it.value() = it.value().toString().replace(QStringLiteral("APP"), app);
        }
        // Equality of the whole maps also catches a key that shouldn't be there, such as one for
        // the manifest's version.
        QCOMPARE(settings, expected);
        QCOMPARE(commandLine.warnings(buildCheck()), QStringList());
    }

    void manifestErrors_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("asSettings");
        QTest::addColumn<QString>("error");  // APP: the folder
        // Lacks "version", which the manifest must have. noPage below is complete, but names a
        // page that is never created.
        const QByteArray noVersion = R"({"id": "org.example.notes", "name": "Notes"})";
        const QByteArray noPage =
            R"({"id": "org.example.notes", "name": "Notes", "version": "1", "entry": "gone.html"})";
        QTest::newRow("a folder's manifest with a key missing") << noVersion << false
            << R"(APP/vyn.json: "version" is missing)";
        // The user asked for a settings file, so the error first says why it was read as a
        // manifest: it has an "id". The row before needs no such explanation.
        QTest::newRow("a settings file with an id, read as a manifest") << noVersion << true
            << R"(APP/vyn.json is an application manifest (it has "id"): "version" is missing)";
        QTest::newRow("a folder's manifest whose entry point is missing") << noPage << false
            << "APP/vyn.json: the entry point gone.html is not a file in APP";
        QTest::newRow("and given as settings") << noPage << true
            << "APP/vyn.json: the entry point gone.html is not a file in APP";
    }

    void manifestErrors()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, asSettings);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // A usable index.html lies in the folder, so the error can't come from a lack of pages. A
        // faulty manifest must stop the start and not fall back to this page.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("index.html")), "<p>"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vyn.json")), manifest));
        VynHostCommandLine commandLine;
        const QStringList args = asSettings
            ? QStringList{QStringLiteral("--settings"), dir.filePath(QStringLiteral("vyn.json"))}
            : QStringList{dir.path()};
        QVERIFY(!commandLine.parse(args));
        // The whole message is compared here, not just its beginning. replace() changes a string
        // in place, hence the copy of error.
        QCOMPARE(commandLine.error(), QString(error).replace(QStringLiteral("APP"), dir.path()));
    }

    // Three ways to fail with one message: text that ends inside a list, valid JSON whose top
    // level is a list, and a file with no bytes at all.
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
        // No entry point is given either, yet the error has to be about the file: a settings file
        // that can't be used ends parsing before the entry point is looked for.
        QVERIFY(!commandLine.parse({QStringLiteral("--settings"), file.fileName()}));
        QVERIFY2(commandLine.error().startsWith(QStringLiteral("malformed settings file")),
                 qPrintable(commandLine.error()));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file; it has to follow the class
// definition.
QTEST_GUILESS_MAIN(TestVynHostCommandLine)
#include "tst_vynhostcommandline.moc"
