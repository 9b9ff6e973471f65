#include "vynapiutility.h"
#include "vyntestsupport.h"
#include "vynurlreceiver.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QPointer>
#include <QWebFrame>
#include <QApplication>
#include <QtTest>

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
    void evalFromAnotherWindowUsesMainPage();
    void pageAfterMainWindowIsGone();

private:
    static void loadHtml(VynWindow* window, const QString& html);
    static QVariant evalIn(VynWindow* window, const QString& script);

    QPointer<VynWindow> m_main;
    QPointer<VynWindow> m_second;
    VynApiUtility* m_util = nullptr;
};

void TestVynApiUtility::loadHtml(VynWindow* window, const QString& html)
{
    QSignalSpy loaded(window->view(), &QWebView::loadFinished);
    // A bundle address: only documents of trusted origins get Vyn.
    window->view()->setHtml(html, QUrl(QStringLiteral("qrc:/utility-test.html")));
    QTRY_VERIFY(!loaded.isEmpty());
}

QVariant TestVynApiUtility::evalIn(VynWindow* window, const QString& script)
{
    return window->view()->page()->mainFrame()->evaluateJavaScript(script);
}

void TestVynApiUtility::initTestCase()
{
    m_main = vynTestWindows().createMainWindow(QVariantMap());
    m_second = qobject_cast<VynWindow*>(vynTestWindows().createWindow(QVariantMap()));
    m_util = VynApiUtility::instance(vynTestWindows());
    loadHtml(m_main,
             QStringLiteral("<p id='text'>copied text</p><script>var tag = 'main';</script>"));
    loadHtml(m_second, QStringLiteral("<script>var tag = 'second';</script>"));
}

void TestVynApiUtility::cleanupTestCase()
{
    delete m_main;
    delete m_second;
}

void TestVynApiUtility::logAndDebug()
{
    QTest::ignoreMessage(QtDebugMsg, "a %s message");
    m_util->log(QStringLiteral("a %s message"));
    QTest::ignoreMessage(QtDebugMsg, "text as it is");
    m_util->debug(QStringLiteral("text as it is"));
    QTest::ignoreMessage(QtDebugMsg, "QVariant(double, 2.5)");
    m_util->debug(2.5);
}

void TestVynApiUtility::setClipboardText()
{
    m_util->setClipboardText(QStringLiteral("on the clipboard"));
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
    QTest::newRow("mail with an attachment")
        << "mailto" << "mailto:someone@example.invalid?subject=Hi&attach=/etc/passwd"
        << QUrl(QStringLiteral("mailto:someone@example.invalid?subject=Hi"));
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
    QDesktopServices::setUrlHandler(scheme, &receiver, "handle");
    if (expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^Vyn.util.openUrl: not opening \"%1\": ")
                                                    .arg(QRegularExpression::escape(url))));
    m_util->openUrl(url);
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(receiver.urls, expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{expected});
}

void TestVynApiUtility::copySelectedCopies()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    evalIn(m_main,
           QStringLiteral("getSelection().selectAllChildren(document.getElementById('text'))"));
    m_util->copySelected();
    QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("copied text"));
}

void TestVynApiUtility::evalFromAnotherWindowUsesMainPage()
{
    QCOMPARE(evalIn(m_second, QStringLiteral("Vyn.util.eval('tag')")).toString(),
             QStringLiteral("main"));
    QCOMPARE(m_util->eval(QStringLiteral("tag")).toString(), QStringLiteral("main"));
}

void TestVynApiUtility::pageAfterMainWindowIsGone()
{
    delete m_main;
    QCOMPARE(evalIn(m_second, QStringLiteral("Vyn.util.eval('tag')")).toString(),
             QStringLiteral("second"));

    // A window whose web view script destroyed has no page to work on and is passed over.
    VynWindow viewless(QVariantMap(), vynTestWindows());
    delete viewless.view();
    viewless.show();
    QApplication::setActiveWindow(&viewless);
    QCOMPARE(m_util->eval(QStringLiteral("tag")).toString(), QStringLiteral("second"));

    delete m_second;
    QVERIFY(!m_util->eval(QStringLiteral("1 + 1")).isValid());
    QTemporaryDir dir;
    QVERIFY(!m_util->takeScreenshot(
        {{QStringLiteral("filePath"), dir.filePath(QStringLiteral("shot.png"))}}));
    m_util->copySelected();
}

QTEST_MAIN(TestVynApiUtility)
#include "tst_vynapiutility.moc"
