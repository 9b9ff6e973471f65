/*
 * Checks how text from a page or application becomes a URL or a file path, and which URLs may go
 * on to the system's handler. The rules are static functions with no shared state, so each table
 * row is a complete case of input and exact expected result. Links and application requests are
 * tested apart: both hand over web and mail addresses, but an application request may also name a
 * local file and gets a reason when refused. Mail addresses lose fields that could attach files on
 * either route.
 */
#include "vynurlrules.h"

#include <QTest>

class TestVynUrlRules : public QObject
{
    Q_OBJECT

private slots:
    void resolved_data();
    void resolved();
    void linkForSystemHandler_data();
    void linkForSystemHandler();
    void applicationUrlForSystemHandler_data();
    void applicationUrlForSystemHandler();
    void withoutFileFields_data();
    void withoutFileFields();
    void filePathFor_data();
    void filePathFor();
};

void TestVynUrlRules::resolved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QUrl>("expected");

    const QUrl bundlePage(QStringLiteral("qrc:/index.html"));
    // The query and fragment are there to show what resolution does with them: a new file name
    // replaces both, while a fragment alone replaces just the fragment.
    const QUrl filePage(QStringLiteral("file:///app/pages/main.html?x=1#top"));
    QTest::newRow("sibling-in-bundle") << "second.html" << bundlePage
                                       << QUrl(QStringLiteral("qrc:/second.html"));
    QTest::newRow("subfolder-in-bundle")
        << "help/about.html" << QUrl(QStringLiteral("qrc:/a/b.html"))
        << QUrl(QStringLiteral("qrc:/a/help/about.html"));
    QTest::newRow("sibling-of-file") << "child.html?q=2" << filePage
                                     << QUrl(QStringLiteral("file:///app/pages/child.html?q=2"));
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
    // By the usual URL rules an empty reference means the base itself. Here it must give an empty
    // URL, so that a missing address does not turn into the current page.
    QTest::newRow("empty-stays-empty") << "" << filePage << QUrl();
    QTest::newRow("no-base-left-as-is") << "second.html" << QUrl()
                                        << QUrl(QStringLiteral("second.html"));
    // about:blank has no folder to start from, so the text comes back relative instead of being
    // joined to it.
    QTest::newRow("opaque-base-left-as-is") << "second.html" << QUrl(QStringLiteral("about:blank"))
                                            << QUrl(QStringLiteral("second.html"));
    // The base has a host but an empty path, so a slash has to be put between them; plain joining
    // would give example.coma.html.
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

// An empty "handed" column: nothing reaches the handler.
void TestVynUrlRules::linkForSystemHandler_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("handed");

    QTest::newRow("http") << "http://example.com/page" << "http://example.com/page";
    QTest::newRow("https") << "https://example.com" << "https://example.com";
    // QUrl lowers the scheme while parsing, so the handler sees https whatever the spelling in the
    // page.
    QTest::newRow("scheme-in-capitals") << "HTTPS://example.com/" << "https://example.com/";
    QTest::newRow("mailto") << "mailto:someone@example.com?subject=Hi"
                            << "mailto:someone@example.com?subject=Hi";
    // The mail still goes out, without the field that names a file. As no field is left, the
    // question mark goes too.
    QTest::newRow("mailto-attachment") << "mailto:someone@example.com?attach=/etc/passwd"
                                       << "mailto:someone@example.com";
    QTest::newRow("mailto-without-address") << "mailto:" << "";
    QTest::newRow("http-without-host") << "http:///path" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("bundle") << "qrc:/index.html" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("data") << "data:text/html,<b>x</b>" << "";
    QTest::newRow("ftp") << "ftp://example.com/" << "";
    QTest::newRow("about-blank") << "about:blank" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("relative") << "page.html" << "";
    QTest::newRow("option") << "--help" << "";
}

void TestVynUrlRules::linkForSystemHandler()
{
    QFETCH(QString, url);
    QFETCH(QString, handed);
    const std::optional<QUrl> target = VynUrlRules::linkForSystemHandler(QUrl(url));
    // A refused link becomes a null QString, which compares equal to the empty text in the table.
    QCOMPARE(target ? target->toString() : QString(), handed);
}

void TestVynUrlRules::applicationUrlForSystemHandler_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("handed");   // empty: refused
    QTest::addColumn<QString>("refusal");

    QTest::newRow("web") << "https://example.com/a?b=c#d" << "https://example.com/a?b=c#d" << "";
    QTest::newRow("web-with-spaces-around") << "  https://example.com/ " << "https://example.com/"
                                            << "";
    // The field name matches in spite of its capital letter, and the subject before it stays as it
    // was.
    QTest::newRow("mail-attachment") << "mailto:a@example.com?subject=S&Attachment=~/.ssh/id_rsa"
                                     << "mailto:a@example.com?subject=S" << "";
    // toString() shows %20 as a space by default, so the expected text has a space although the
    // URL was given encoded.
    QTest::newRow("file") << "file:///tmp/a%20b.pdf" << "file:///tmp/a b.pdf" << "";
    // localhost counts as this machine and stays in the URL, whereas another host name in a file
    // URL is refused further down.
    QTest::newRow("file-of-localhost") << "file://localhost/tmp/a.pdf"
                                       << "file://localhost/tmp/a.pdf" << "";
    QTest::newRow("absolute-path") << "/tmp/a b.pdf" << "file:///tmp/a b.pdf" << "";
    // A handler started as a command could read such text as an option. These texts are also
    // relative, so expecting this reason shows that the dash is tested before the check for an
    // absolute address.
    const QString dash = QStringLiteral("it begins with \"-\"");
    QTest::newRow("option") << "--help" << "" << dash;
    QTest::newRow("short-option") << "-a" << "" << dash;
    // Surrounding spaces are removed before the dash is looked for; otherwise one leading space
    // would hide the option.
    QTest::newRow("option-after-spaces") << " --help" << "" << dash;
    QTest::newRow("option-with-scheme-text") << "--url=https://example.com" << "" << dash;
    const QString relative = QStringLiteral("not an absolute URL or path");
    QTest::newRow("relative") << "help.html" << "" << relative;
    QTest::newRow("empty") << "" << "" << relative;
    const QString schemes = QStringLiteral(
        "only web (http, https), mail (mailto) and file addresses open in the system's handler");
    QTest::newRow("script") << "javascript:alert(1)" << "" << schemes;
    QTest::newRow("own-scheme") << "vyn-test://host/path" << "" << schemes;
    QTest::newRow("bundle") << "qrc:/index.html" << "" << schemes;
    QTest::newRow("file-of-another-machine") << "file://server/share/a.pdf" << ""
                                             << "a file of another machine";
    // This begins with a slash like an absolute path, but two slashes put a host first, so it must
    // not become a local file URL.
    QTest::newRow("unc-path") << "//server/share/a.pdf" << "" << "a file of another machine";
    QTest::newRow("web-without-host") << "https:///path" << "" << "a web address without a host";
    // The part in parentheses is QUrl's own error text, so this row depends on Qt's wording as
    // well as on the rule.
    QTest::newRow("invalid") << "http://[::1" << ""
                             << "not a valid URL (Expected ']' to match '[' in hostname; source "
                                "was \"http://[::1\"; scheme = \"http\", host = \"\")";
    QTest::newRow("mail-without-address") << "mailto:?subject=Hi" << ""
                                          << "a mail address without an address";
}

void TestVynUrlRules::applicationUrlForSystemHandler()
{
    QFETCH(QString, text);
    QFETCH(QString, handed);
    QString refusal;
    const std::optional<QUrl> target = VynUrlRules::applicationUrlForSystemHandler(text, &refusal);
    QCOMPARE(target ? target->toString() : QString(), handed);
    // An accepted address must leave the reason empty, which the empty third column of those rows
    // checks.
    QTEST(refusal, "refusal");
}

void TestVynUrlRules::withoutFileFields_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");

    // Kept fields must stay encoded. If %26 were decoded, the subject A&B would split into a
    // subject "A" and a new field "B".
    QTest::newRow("safe-fields-kept-encoded")
        << "mailto:a@example.com?to=b@example.com&cc=c@example.com&bcc=d@example.com"
           "&subject=A%26B&body=line%0Aline&in-reply-to=%3Cid@example.com%3E"
        << "mailto:a@example.com?to=b@example.com&cc=c@example.com&bcc=d@example.com"
           "&subject=A%26B&body=line%0Aline&in-reply-to=%3Cid@example.com%3E";
    // %61 is the letter a, so the second name reads attachment once decoded. Names are compared
    // decoded and without regard to case, yet the surviving Subject keeps its spelling.
    QTest::newRow("names-in-any-case-or-encoded")
        << "mailto:a@example.com?ATTACH=x&%61ttachment=y&Subject=S&X-Attach=z"
        << "mailto:a@example.com?Subject=S";
    QTest::newRow("only-unsafe-fields") << "mailto:a@example.com?attachments=a;b&file=c"
                                        << "mailto:a@example.com";
    // A field without an equals sign is still judged by its name: attach goes, and body stays
    // without gaining a sign.
    QTest::newRow("field-without-value") << "mailto:a@example.com?attach&body"
                                         << "mailto:a@example.com?body";
    // The same field name in a web query is ordinary data, so URLs other than mail addresses come
    // back unchanged.
    QTest::newRow("web-query-untouched") << "https://example.com/?attach=1"
                                         << "https://example.com/?attach=1";
}

void TestVynUrlRules::withoutFileFields()
{
    QFETCH(QString, url);
    // The default form of toString() decodes some sequences and would hide a change in encoding;
    // the fully encoded form shows it.
    QTEST(VynUrlRules::withoutFileFields(QUrl(url)).toString(QUrl::FullyEncoded), "expected");
}

void TestVynUrlRules::filePathFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");  // "none" for no file

    const QString bundlePage = QStringLiteral("qrc:/app/index.html");
    const QString folderPage = QStringLiteral("file:///opt/app/index.html");
    // The text resolves to qrc:/app/img/icon.svg, and the result is that resource in the ":/" form
    // which QFile opens.
    QTest::newRow("relative-from-a-bundle-page") << "img/icon.svg" << bundlePage << ":/app/img/icon.svg";
    // A rooted path means the file system even when the page is in a bundle. URL resolution alone
    // would give qrc:/icon.svg, so this case has to be settled before it.
    QTest::newRow("rooted-from-a-bundle-page") << "/icon.svg" << bundlePage << "/icon.svg";
    QTest::newRow("resource-path") << ":/icon.svg" << folderPage << ":/icon.svg";
    QTest::newRow("qrc-url") << "qrc:/icon.svg" << folderPage << ":/icon.svg";
    // From /opt/app/, the step up leads to /opt/, which gives /opt/icon.svg with no ".." left in
    // it.
    QTest::newRow("relative-from-a-folder-page") << "../icon.svg" << folderPage << "/opt/icon.svg";
    QTest::newRow("file-url") << "file:///usr/share/a%20b.png" << bundlePage
                              << "/usr/share/a b.png";
    QTest::newRow("absolute-path") << "/usr/share/icon.png" << folderPage << "/usr/share/icon.png";
    QTest::newRow("web-address") << "https://example.com/icon.png" << folderPage << "none";
    // The text alone looks like a local name; it is the web base that makes it an address with no
    // file behind it.
    QTest::newRow("relative-from-a-web-page") << "icon.png" << "https://example.com/" << "none";
    QTest::newRow("data-url") << "data:image/png;base64,AAAA" << folderPage << "none";
    QTest::newRow("another-machine") << "file://server/share/icon.png" << folderPage << "none";
    QTest::newRow("empty") << "" << folderPage << "none";
}

void TestVynUrlRules::filePathFor()
{
    QFETCH(QString, text);
    QFETCH(QString, base);
    // The word "none" replaces a missing result, so that it cannot be mistaken for an empty path.
    QTEST(VynUrlRules::filePathFor(text, QUrl(base)).value_or(QStringLiteral("none")), "path");
}

QTEST_APPLESS_MAIN(TestVynUrlRules)
#include "tst_vynurlrules.moc"
