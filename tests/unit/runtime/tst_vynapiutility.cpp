/*
 * Tests the utility service in two ways: through an object the test makes for the main window's
 * document, and through script in the pages of two windows. Both windows load the same page with a
 * different tag, so evaluating `tag` tells which window a script ran in. The clipboard, the URL
 * handlers and the message log stand as the observable ends of the calls. documentGone() deletes
 * the main window and therefore has to run after the tests that use it.
 */
#include "vynapiutility.h"
#include "vyntestdocument.h"
#include "vyntestsupport.h"
#include "vynurlreceiver.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>

namespace {

// data/tagged.html, whose script variable `tag` holds `tag`.
QUrl taggedPage(const QString& tag)
{
    // The page is found next to this source file, so the source tree must be present when the test
    // runs. The tag travels as the URL's query, as in "tagged.html?main".
    QUrl url = QUrl::fromLocalFile(QFileInfo(QStringLiteral(__FILE__))
                                       .absoluteDir()
                                       .filePath(QStringLiteral("data/tagged.html")));
    url.setQuery(tag);
    return url;
}

}  // namespace

// The utility service of the main window's document, which the test makes itself, and the
// services that the pages of two windows reach as `Vyn.util`.
class TestVynApiUtility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void logAndDebug();
    void setClipboardText();
    void openUrl_data();
    void openUrl();
    void copySelectedCopies();
    void evalRunsInTheCallersOwnWindow_data();
    void evalRunsInTheCallersOwnWindow();
    void documentGone();

private:
    // Guarded pointers, because documentGone() deletes the main window early; the delete in
    // cleanupTestCase() then acts on null, which does nothing.
    QPointer<VynWindow> m_main;
    QPointer<VynWindow> m_second;
    VynTestDocument m_document;
    // Declared after the document it is built from, so it is also destroyed first.
    VynApiUtility m_util{m_document, nullptr};
};

void TestVynApiUtility::initTestCase()
{
    QTRY_VERIFY(vynTestApp().mainWindow());
    m_main = vynTestApp().mainWindow();
    // A window can exist before its page has loaded, so this waits until the page's script gives
    // the expected tag.
    QTRY_COMPARE(vynEval(m_main, QStringLiteral("tag")).toString(), QStringLiteral("main"));
    m_second = vynTestWindow();
    QVERIFY(vynLoad(*m_second->page(), taggedPage(QStringLiteral("second"))));
}

void TestVynApiUtility::cleanupTestCase()
{
    delete m_main;
    delete m_second;
}

void TestVynApiUtility::logAndDebug()
{
    // A message announced with ignoreMessage() fails the test if it does not arrive, so these
    // lines are the checks. The "%s" must come out unchanged, which shows that the text is not
    // used as a format string.
    QTest::ignoreMessage(QtDebugMsg, "a %s message");
    m_util.log(QStringLiteral("a %s message"));
    QTest::ignoreMessage(QtDebugMsg, "text as it is");
    m_util.debug(QStringLiteral("text as it is"));
    // Strings are logged bare, while other values appear in QDebug's form for a QVariant.
    QTest::ignoreMessage(QtDebugMsg, "QVariant(double, 2.5)");
    m_util.debug(2.5);
}

void TestVynApiUtility::setClipboardText()
{
    m_util.setClipboardText(QStringLiteral("on the clipboard"));
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard),
             QStringLiteral("on the clipboard"));
}

// The URL handler gets absolute web, mail and file addresses only (an absolute path as a file
// URL), and mail addresses without the fields that name files; the rest is refused with a line.
void TestVynApiUtility::openUrl_data()
{
    QTest::addColumn<QString>("scheme");  // the handler's; "" catches what has none
    QTest::addColumn<QString>("url");
    QTest::addColumn<QUrl>("expected");   // empty: refused
    QTest::newRow("web address") << "https" << "https://example.invalid/a?b=1#part"
                                 << QUrl(QStringLiteral("https://example.invalid/a?b=1#part"));
    QTest::newRow("file with a space") << "file" << "file:///tmp/a b.txt"
                                       << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"));
    QTest::newRow("absolute path") << "file" << "/tmp/a b.txt"
                                   << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"));
    // The "attach" field is dropped while the subject stays, and the address is still opened.
    QTest::newRow("mail with an attachment")
        << "mailto" << "mailto:someone@example.invalid?subject=Hi&attach=/etc/passwd"
        << QUrl(QStringLiteral("mailto:someone@example.invalid?subject=Hi"));
    // Has no scheme, so the handler for the empty scheme would catch it if it were opened after
    // all.
    QTest::newRow("option") << "" << "--help" << QUrl();
    QTest::newRow("relative") << "" << "help.html" << QUrl();
    QTest::newRow("own scheme") << "vyn-test" << "vyn-test://host/path" << QUrl();
}

void TestVynApiUtility::openUrl()
{
    QFETCH(QString, scheme);
    QFETCH(QString, url);
    QFETCH(QUrl, expected);
    UrlReceiver receiver;
    // Registered for refused addresses too, so that an address opened by mistake lands in the
    // receiver and not in a desktop program.
    QDesktopServices::setUrlHandler(scheme, &receiver, "handle");
    // A refusal must log a line that starts this way; the reason after the colon is left open. The
    // address is escaped because characters such as "?" and "." have a meaning in a pattern.
    if (expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^Vyn.util.openUrl: not opening \"%1\": ")
                                                    .arg(QRegularExpression::escape(url))));
    m_util.openUrl(url);
    // Done before the comparison, because a failing QCOMPARE returns at once and would leave the
    // handler registered for the rows that follow.
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(receiver.urls, expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{expected});
}

void TestVynApiUtility::copySelectedCopies()
{
    if (vynTestApp().engineName() == QLatin1String("webengine"))
        QSKIP("Not met on Qt WebEngine yet: the engine's Copy does not reach the offscreen "
              "platform's clipboard here");
    // A known earlier text keeps the test from passing on something left over on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    vynEval(m_main,
            QStringLiteral("getSelection().selectAllChildren(document.getElementById('text'))"));
    m_util.copySelected();
    QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("copied text"));
}

void TestVynApiUtility::evalRunsInTheCallersOwnWindow_data()
{
    QTest::addColumn<bool>("fromMain");
    QTest::addColumn<bool>("mainActive");

    QTest::newRow("main-page-main-active") << true << true;
    // The telling rows are the ones where caller and active window differ: here an evaluation that
    // followed the focus would give "second" instead of "main".
    QTest::newRow("main-page-second-active") << true << false;
    QTest::newRow("second-page-main-active") << false << true;
    QTest::newRow("second-page-second-active") << false << false;
}

// Without a frame name a document's evaluation runs in its own window's main frame, whichever
// window has the focus.
void TestVynApiUtility::evalRunsInTheCallersOwnWindow()
{
    QFETCH(bool, fromMain);
    QFETCH(bool, mainActive);

    VynWindow* active = mainActive ? m_main.data() : m_second.data();
    active->show();
    active->activateWindow();
    // Activation is asynchronous, so the focus has to have arrived before the evaluation can show
    // that it ignores it.
    QVERIFY(QTest::qWaitForWindowActive(active));
    VynWindow* caller = fromMain ? m_main.data() : m_second.data();
    const QString own = QLatin1String(fromMain ? "main" : "second");
    QCOMPARE(vynEval(caller, QStringLiteral("Vyn.util.eval('tag')")).toString(), own);
    // The object form with a "script" key must choose the same window as the plain string.
    QCOMPARE(vynEval(caller, QStringLiteral("Vyn.util.eval({script: 'tag'})")).toString(), own);
    // This service belongs to the main window's document, so its answer stays "main" in all four
    // rows.
    QCOMPARE(m_util.eval(QStringLiteral("tag")).toString(), QStringLiteral("main"));
}

// Once its document has gone, the service works on no page; the other windows' services go on.
void TestVynApiUtility::documentGone()
{
    // m_util outlives the window on purpose: the calls below have to fail quietly, with an invalid
    // QVariant or false.
    delete m_main;
    QVERIFY(!m_util.eval(QStringLiteral("1 + 1")).isValid());
    QVERIFY(!m_util.eval(QVariantMap{{QStringLiteral("script"), QStringLiteral("1 + 1")}}).isValid());
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QVERIFY(!m_util.takeScreenshot({{QStringLiteral("filePath"), shot}}));
    QVERIFY(!QFileInfo::exists(shot));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Selects text in the window that remains, so a copySelected() that fell back to another page
    // would overwrite "kept".
    vynEval(m_second, QStringLiteral("getSelection().selectAllChildren(document.body)"));
    m_util.copySelected();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    QCOMPARE(vynEval(m_second, QStringLiteral("Vyn.util.eval('tag')")).toString(),
             QStringLiteral("second"));
}

int main(int argc, char** argv)
{
    // The main window starts on the page tagged "main", the value initTestCase() waits for.
    return vynTestMain<TestVynApiUtility>(
        argc, argv,
        QVariantMap{{QStringLiteral("applicationEntryPoint"), taggedPage(QStringLiteral("main")).toString()}});
}

#include "tst_vynapiutility.moc"
