#include "vyncommandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A command line built from byte strings, as a host would pass its argv.
struct Argv
{
    explicit Argv(const QList<QByteArray>& words)
        : words(words)
    {
        for (QByteArray& word : this->words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
    int count() const { return words.size(); }
    QList<QByteArray> words;
    std::vector<char*> pointers;
};

QByteArray readFile(const QByteArray& path)
{
    QByteArray contents;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return contents;
    char buffer[4096];
    ssize_t length;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0)
        contents.append(buffer, int(length));
    ::close(fd);
    return contents;
}

QStringList texts(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

QList<QByteArray> toolkitWords(VynCommandLine& commandLine)
{
    QList<QByteArray> words;
    for (int i = 0; i < commandLine.toolkitArgc(); ++i)
        words.append(commandLine.toolkitArgv()[i]);
    return words;
}

}  // namespace

class TestVynCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void toolkitSeesOnlyWhatComesBeforeTheSeparator_data();
    void toolkitSeesOnlyWhatComesBeforeTheSeparator();
    void listKeepsWhatTheToolkitLeft();
    void wordsAreLocalText_data();
    void wordsAreLocalText();
    void executableLeftOut_data();
    void executableLeftOut();
    void startsTheSameCommandLineByteForByte();
    void startFailureSaysWhy();
};

void TestVynCommandLine::toolkitSeesOnlyWhatComesBeforeTheSeparator_data()
{
    QTest::addColumn<QList<QByteArray>>("argv");
    QTest::addColumn<QList<QByteArray>>("toolkit");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("no separator") << QList<QByteArray>{"vyn", "--kind", "2", "page.html"}
                                  << QList<QByteArray>{"vyn", "--kind", "2", "page.html"}
                                  << texts({"--kind", "2", "page.html"});
    QTest::newRow("the toolkit's own options after the separator are the application's")
        << QList<QByteArray>{"vyn", "page.html", "--", "-platform", "foo", "-reverse"}
        << QList<QByteArray>{"vyn", "page.html"}
        << texts({"page.html", "--", "-platform", "foo", "-reverse"});
    QTest::newRow("a second separator is an application argument")
        << QList<QByteArray>{"vyn", "--", "a", "--", "b"} << QList<QByteArray>{"vyn"}
        << texts({"--", "a", "--", "b"});
    QTest::newRow("a separator as the program name is the program name")
        << QList<QByteArray>{"--", "-reverse"} << QList<QByteArray>{"--", "-reverse"}
        << texts({"--", "-reverse"});
    QTest::newRow("empty") << QList<QByteArray>() << QList<QByteArray>() << QStringList();
}

void TestVynCommandLine::toolkitSeesOnlyWhatComesBeforeTheSeparator()
{
    QFETCH(QList<QByteArray>, argv);
    QFETCH(QList<QByteArray>, toolkit);
    const Argv host(argv);
    VynCommandLine commandLine(host.count(), host.pointers.data());
    QCOMPARE(toolkitWords(commandLine), toolkit);
    QCOMPARE(commandLine.toolkitArgv()[commandLine.toolkitArgc()], nullptr);
    QTEST(commandLine.list(QStringLiteral("/usr/bin/vyn")), "list");
}

// The toolkit takes its options out of its vector; the list shows what it left.
void TestVynCommandLine::listKeepsWhatTheToolkitLeft()
{
    const Argv host({"vyn", "-reverse", "page.html", "--", "-reverse"});
    VynCommandLine commandLine(host.count(), host.pointers.data());
    char** argv = commandLine.toolkitArgv();
    argv[1] = argv[2];
    argv[2] = nullptr;
    commandLine.toolkitArgc() = 2;
    QCOMPARE(commandLine.list(QStringLiteral("/usr/bin/vyn")),
             (texts({"page.html", "--", "-reverse"})));
}

void TestVynCommandLine::wordsAreLocalText_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << QByteArray("/tmp/d\xc3\xbcr/zw\xc3\xb6lf")
                           << QString::fromUtf8("/tmp/d\xc3\xbcr/zw\xc3\xb6lf");
    QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x98\x80")
                                             << QString::fromUtf16(u"\U0001F600");
    // Latin-1 bytes are no UTF-8, whatever the locale: each becomes U+FFFD, as in Qt 6.
    QTest::newRow("Latin-1") << QByteArray("caf\xe9") << QString::fromUtf16(u"caf\uFFFD");
    QTest::newRow("cut short") << QByteArray("\xe2\x82x") << QString::fromUtf16(u"\uFFFD\uFFFDx");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80")
                               << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD");
}

void TestVynCommandLine::wordsAreLocalText()
{
    QFETCH(QByteArray, word);
    const Argv host({"vyn", word, "--", word});
    VynCommandLine commandLine(host.count(), host.pointers.data());
    QFETCH(QString, text);
    QCOMPARE(commandLine.list(QStringLiteral("/usr/bin/vyn")),
             (QStringList{text, QStringLiteral("--"), text}));
}

void TestVynCommandLine::executableLeftOut_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("own file name left out")
        << texts({"vyn", "--kind", "2"}) << QStringLiteral("/usr/bin/vyn") << texts({"--kind", "2"});
    QTest::newRow("own full path left out")
        << texts({"/usr/bin/vyn", "a"}) << QStringLiteral("/usr/bin/vyn") << texts({"a"});
    QTest::newRow("relative path to it left out")
        << texts({"./bin/vyn", "a"}) << QStringLiteral("/opt/app/bin/vyn") << texts({"a"});
    QTest::newRow("another program stays")
        << texts({"demo", "a"}) << QStringLiteral("/usr/bin/vyn") << texts({"demo", "a"});
    QTest::newRow("letter case counts")
        << texts({"VYN", "a"}) << QStringLiteral("/usr/bin/vyn") << texts({"VYN", "a"});
    QTest::newRow("later elements never dropped")
        << texts({"vyn", "vyn", "/usr/bin/vyn"}) << QStringLiteral("/usr/bin/vyn")
        << texts({"vyn", "/usr/bin/vyn"});
    QTest::newRow("empty") << QStringList() << QStringLiteral("/usr/bin/vyn") << QStringList();
}

void TestVynCommandLine::executableLeftOut()
{
    QFETCH(QStringList, words);
    QFETCH(QString, appPath);
    QTEST(VynCommandLine::withoutExecutable(words, appPath), "expected");
}

// The new copy gets the very bytes: UTF-8 and bytes that are no text at all, in a working
// directory whose name is not ASCII either.
void TestVynCommandLine::startsTheSameCommandLineByteForByte()
{
    QTemporaryDir sandbox;
    const QByteArray directory = QFile::encodeName(sandbox.path()) + "/d\xc3\xbcr \xff";
    QCOMPARE(::mkdir(directory.constData(), 0700), 0);
    const QByteArray script = "printf '%s\\n' \"$PWD\" \"$@\" > record";
    const Argv host({"vyn", "-c", script, "sh", "/tmp/d\xc3\xbcr/page.html", "--", "\xff\xfe",
                     "-reverse"});
    VynCommandLine commandLine(host.count(), host.pointers.data());
    QString error;
    QVERIFY2(commandLine.startAgain("/bin/sh", directory, &error), qPrintable(error));

    // The name is no text, so the file is read through the system rather than the toolkit.
    const QByteArray expected = directory + "\n/tmp/d\xc3\xbcr/page.html\n--\n\xff\xfe\n-reverse\n";
    QTRY_COMPARE(readFile(directory + "/record"), expected);
    // The toolkit's removal of the temporary folder cannot spell these names.
    ::unlink((directory + "/record").constData());
    ::rmdir(directory.constData());
}

void TestVynCommandLine::startFailureSaysWhy()
{
    const Argv host({"vyn", "page.html"});
    VynCommandLine commandLine(host.count(), host.pointers.data());
    QString error;
    QVERIFY(!commandLine.startAgain("/nonexistent/vyn", QFile::encodeName(QDir::tempPath()), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestVynCommandLine)
#include "tst_vyncommandline.moc"
