// The checker's reading of script and HTML text: the directive prologue, RegExp literals, script
// elements and positions. Compiling is the engine's, tested end to end (e2e.check).
#include "vynhtmlscripts.h"
#include "vynjsscanner.h"
#include "vyntextpositions.h"

#include <QtTest>

class TestVynScriptScan : public QObject
{
    Q_OBJECT

private slots:
    void strictPrologue_data();
    void strictPrologue();
    void regExpLiterals_data();
    void regExpLiterals();
    void regExpConstructorFlags_data();
    void regExpConstructorFlags();
    void scriptElements();
    void positions_data();
    void positions();
};

void TestVynScriptScan::strictPrologue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("strict");
    QTest::newRow("double quotes") << QStringLiteral("\"use strict\";\nvar a;") << true;
    QTest::newRow("single quotes, no semicolon") << QStringLiteral("'use strict'\nvar a;") << true;
    QTest::newRow("after comments and another directive")
        << QStringLiteral("// header\n/* more */ \"use asm\";\n'use strict';") << true;
    QTest::newRow("not first") << QStringLiteral("var a;\n\"use strict\";") << false;
    QTest::newRow("an expression that goes on") << QStringLiteral("\"use strict\"\n+ 1;") << false;
    QTest::newRow("same line, not a statement end") << QStringLiteral("\"use strict\" + 1;") << false;
    QTest::newRow("escaped") << QStringLiteral("\"use\\u0020strict\";") << false;
    QTest::newRow("empty") << QStringLiteral("") << false;
}

void TestVynScriptScan::strictPrologue()
{
    QFETCH(QString, text);
    QFETCH(bool, strict);
    QCOMPARE(VynJsScanner::startsStrict(text), strict);
}

void TestVynScriptScan::regExpLiterals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");  // "offset:flags"
    QTest::newRow("literal with flags") << QStringLiteral("var r = /a/gs;") << QStringList{ QStringLiteral("8:gs") };
    QTest::newRow("divisions") << QStringLiteral("var x = a / b / c, y = (1) / 2, z = q[0] / 3;") << QStringList();
    QTest::newRow("after return and in calls") << QStringLiteral("return /x/y;\nf(/b/, /c/u)")
                                                  << QStringList{ QStringLiteral("7:y"), QStringLiteral("15:"), QStringLiteral("20:u") };
    QTest::newRow("slash in a class") << QStringLiteral("var r = /[/]x/i;") << QStringList{ QStringLiteral("8:i") };
    QTest::newRow("strings and comments hide slashes")
        << QStringLiteral("var s = '/a/s'; // /b/s\n/* /c/s */ var t = \"/d/\";") << QStringList();
    QTest::newRow("template with a substitution")
        << QStringLiteral("var t = `/a/s ${ {k: /b/m}.k } /c/`;") << QStringList{ QStringLiteral("21:m") };
    QTest::newRow("an unclosed slash is a division") << QStringLiteral("var a = b\n/ c;") << QStringList();
}

void TestVynScriptScan::regExpLiterals()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList literals;
    for (const VynRegExpLiteral& literal : VynJsScanner::regExpLiterals(text))
        literals << QStringLiteral("%1:%2").arg(literal.offset).arg(literal.flags);
    QCOMPARE(literals, found);
}

void TestVynScriptScan::regExpConstructorFlags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");  // "offset:flags"
    QTest::newRow("new and a plain call")
        << QStringLiteral("new RegExp(text, \"u\"); RegExp('a', 'gy')")
        << QStringList{ QStringLiteral("17:u"), QStringLiteral("35:gy") };
    QTest::newRow("a first argument with calls, commas and a template inside")
        << QStringLiteral("new RegExp(f(a, [b, c]) + `${x, y}`, \"su\")")
        << QStringList{ QStringLiteral("37:su") };
    QTest::newRow("flags that are not a constant")
        << QStringLiteral("new RegExp(s, flags); new RegExp(s, \"g\" + f); new RegExp(s, `u`)")
        << QStringList();
    QTest::newRow("no flags, an escape, another name")
        << QStringLiteral("new RegExp(s); new RegExp(s, \"\\u0075\"); MyRegExp(s, \"u\"); x.RegExp2(s, \"u\")")
        << QStringList();
    QTest::newRow("in strings and comments")
        << QStringLiteral("var a = 'new RegExp(s, \"u\")'; // RegExp(s, 'u')") << QStringList();
    QTest::newRow("an unclosed call") << QStringLiteral("new RegExp(s, \"u\"") << QStringList();
}

void TestVynScriptScan::regExpConstructorFlags()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList calls;
    for (const VynRegExpLiteral& call : VynJsScanner::regExpConstructorFlags(text))
        calls << QStringLiteral("%1:%2").arg(call.offset).arg(call.flags);
    QCOMPARE(calls, found);
}

void TestVynScriptScan::scriptElements()
{
    const QString html = QStringLiteral(
        "<!doctype html>\n<!-- <script>hidden()</script> -->\n"
        "<SCRIPT type='module' src=\"m.js\"></SCRIPT>\n"
        "<script nomodule type=text/javascript>a()</script>\n"
        "<script type=\"text/template\"><b></b></script>\n"
        "<script>x = '</scriptx>'; y()</script >\n<scripts>no</scripts>");
    const QVector<VynScriptElement> scripts = VynHtmlScripts::find(html);
    QCOMPARE(scripts.size(), 4);
    QCOMPARE(scripts.at(0).kind, VynScriptElement::Kind::Module);
    QCOMPARE(scripts.at(0).src, QStringLiteral("m.js"));
    QCOMPARE(scripts.at(1).kind, VynScriptElement::Kind::Classic);
    QVERIFY(scripts.at(1).noModule);
    QVERIFY(scripts.at(1).src.isNull());
    QCOMPARE(scripts.at(1).text, QStringLiteral("a()"));
    QCOMPARE(html.mid(scripts.at(1).textOffset, 3), QStringLiteral("a()"));
    QCOMPARE(scripts.at(2).kind, VynScriptElement::Kind::Data);
    QCOMPARE(scripts.at(3).text, QStringLiteral("x = '</scriptx>'; y()"));
    QCOMPARE(html.at(scripts.at(3).tagOffset), QLatin1Char('<'));
}

void TestVynScriptScan::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("start") << QStringLiteral("ab\ncd") << 0 << 1 << 1;
    QTest::newRow("second line") << QStringLiteral("ab\ncd") << 4 << 2 << 2;
    QTest::newRow("CR LF is one break") << QStringLiteral("ab\r\ncd") << 4 << 2 << 1;
    QTest::newRow("lone CR and U+2028") << QStringLiteral("a\rb") + QChar(0x2028) + QLatin1Char('c')
                                         << 4 << 3 << 1;
    QTest::newRow("end of text") << QStringLiteral("ab\n") << 3 << 2 << 1;
}

void TestVynScriptScan::positions()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, line);
    QFETCH(int, column);
    const VynTextPositions positions(text);
    QCOMPARE(positions.lineOf(offset), line);
    QCOMPARE(positions.columnOf(offset), column);
    QCOMPARE(positions.lineStart(line) + column - 1, offset);
}

QTEST_GUILESS_MAIN(TestVynScriptScan)
#include "tst_vynscriptscan.moc"
