/*
 * Pins down, row by row, how link text is joined to the URL of the page it stands on, and which
 * URLs may be handed to the system. The two _data functions fill a table, and QTest runs the
 * function of the same name once for each row; it fetches its inputs by column name and compares
 * the answer with the last column. The rows share no state, and the rules are called without an
 * object, so the test runs without an application instance.
 */
#include "vynurlrules.h"

#include <QTest>

class TestVynUrlRules : public QObject
{
    Q_OBJECT

private slots:
    void resolved_data();
    void resolved();
    void opensWithSystemHandler_data();
    void opensWithSystemHandler();
};

void TestVynUrlRules::resolved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QUrl>("expected");

    const QUrl bundlePage(QStringLiteral("qrc:/index.html"));
    // The query and fragment show what a link keeps of its page: a relative file name drops both,
    // while a fragment alone keeps ?x=1 and replaces only #top.
    const QUrl filePage(QStringLiteral("file:///app/pages/main.html?x=1#top"));
    QTest::newRow("sibling-in-bundle") << "second.html" << bundlePage
                                       << QUrl(QStringLiteral("qrc:/second.html"));
    QTest::newRow("subfolder-in-bundle")
        << "help/about.html" << QUrl(QStringLiteral("qrc:/a/b.html"))
        << QUrl(QStringLiteral("qrc:/a/help/about.html"));
    QTest::newRow("sibling-of-file") << "child.html?q=2" << filePage
                                     << QUrl(QStringLiteral("file:///app/pages/child.html?q=2"));
    // The folder of the page is /app/pages/, so .. leads to /app/ and the result is /app/up.html.
    QTest::newRow("parent-folder") << "../up.html" << filePage
                                   << QUrl(QStringLiteral("file:///app/up.html"));
    QTest::newRow("absolute-path") << "/etc/x.html" << filePage
                                   << QUrl(QStringLiteral("file:///etc/x.html"));
    QTest::newRow("fragment-only") << "#end" << filePage
                                   << QUrl(QStringLiteral("file:///app/pages/main.html?x=1#end"));
    QTest::newRow("absolute-url-kept") << "https://example.com/a" << filePage
                                       << QUrl(QStringLiteral("https://example.com/a"));
    QTest::newRow("other-scheme-kept") << "about:blank" << bundlePage
                                       << QUrl(QStringLiteral("about:blank"));
    // Empty text has to give an empty URL; by the usual joining rules it would give the page
    // itself.
    QTest::newRow("empty-stays-empty") << "" << filePage << QUrl();
    QTest::newRow("no-base-left-as-is") << "second.html" << QUrl()
                                        << QUrl(QStringLiteral("second.html"));
    QTest::newRow("opaque-base-left-as-is") << "second.html" << QUrl(QStringLiteral("about:blank"))
                                            << QUrl(QStringLiteral("second.html"));
    // The base ends at the host, so the slash has to be supplied, or the host and a.html would run
    // together.
    QTest::newRow("web-base-without-path") << "a.html" << QUrl(QStringLiteral("http://example.com"))
                                           << QUrl(QStringLiteral("http://example.com/a.html"));
    QTest::newRow("relative-base-left-as-is")
        << "second.html" << QUrl(QStringLiteral("pages/a.html")) << QUrl(QStringLiteral("second.html"));
}

void TestVynUrlRules::resolved()
{
    QFETCH(QString, text);
    QFETCH(QUrl, base);
    QTEST(VynUrlRules::resolved(text, base), "expected");
}

void TestVynUrlRules::opensWithSystemHandler_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");

    QTest::newRow("http") << "http://example.com/page" << true;
    QTest::newRow("https") << "https://example.com" << true;
    // QUrl lowers the scheme while parsing, so the rule is handed https here.
    QTest::newRow("scheme-in-capitals") << "HTTPS://example.com/" << true;
    QTest::newRow("mailto") << "mailto:someone@example.com?subject=Hi" << true;
    QTest::newRow("mailto-without-address") << "mailto:" << false;
    // Three slashes leave the host empty and make /path the path, so a web scheme alone is not
    // enough.
    QTest::newRow("http-without-host") << "http:///path" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("bundle") << "qrc:/index.html" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("ftp") << "ftp://example.com/" << false;
    QTest::newRow("about-blank") << "about:blank" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative") << "page.html" << false;
}

void TestVynUrlRules::opensWithSystemHandler()
{
    QFETCH(QString, url);
    QTEST(VynUrlRules::opensWithSystemHandler(QUrl(url)), "opens");
}

QTEST_APPLESS_MAIN(TestVynUrlRules)
#include "tst_vynurlrules.moc"
