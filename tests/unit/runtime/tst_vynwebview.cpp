#include "vynapi.h"
#include "vyntestsupport.h"
#include "vynurlreceiver.h"
#include "vynwebpage.h"
#include "vynwebview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QtTest>

// The URL of a file in the test's data folder.
static QString dataUrl(const QString& file)
{
    const QString folder
        = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("data"));
    return QUrl::fromLocalFile(folder).toString() + QLatin1Char('/') + file;
}

class TestVynWebView : public QObject
{
    Q_OBJECT

private slots:
    void optionsOffByDefault()
    {
        VynWebView view(QVariantMap(), vynTestWindows(), nullptr);
        QCOMPARE(view.contextMenuPolicy(), Qt::PreventContextMenu);
        QCOMPARE(view.page()->history()->maximumItemCount(), 1);
        QVERIFY(!view.page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
        QVERIFY(view.page()->settings()->testAttribute(QWebSettings::LocalStorageEnabled));
        QVERIFY(view.page()->settings()->testAttribute(
            QWebSettings::LocalContentCanAccessRemoteUrls));
        QVERIFY(view.url().isEmpty());
    }

    void optionsOn()
    {
        const QVariantMap options{{QStringLiteral("allowHistory"), true},
                                  {QStringLiteral("allowContextMenu"), QStringLiteral("true")},
                                  {QStringLiteral("allowDeveloperTools"), 1}};
        VynWebView view(options, vynTestWindows(), nullptr);
        QCOMPARE(view.contextMenuPolicy(), Qt::DefaultContextMenu);
        QVERIFY(view.page()->history()->maximumItemCount() > 1);
        QVERIFY(view.page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    }

    void navigationRule_data()
    {
        QTest::addColumn<bool>("allowNavigation");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("back/forward refused")
            << false << int(QWebPage::NavigationTypeBackOrForward) << false;
        QTest::newRow("link still followed")
            << false << int(QWebPage::NavigationTypeLinkClicked) << true;
        QTest::newRow("form still submitted")
            << false << int(QWebPage::NavigationTypeFormSubmitted) << true;
        QTest::newRow("reload") << false << int(QWebPage::NavigationTypeReload) << true;
        QTest::newRow("other") << false << int(QWebPage::NavigationTypeOther) << true;
        QTest::newRow("back/forward allowed")
            << true << int(QWebPage::NavigationTypeBackOrForward) << true;
    }

    void navigationRule()
    {
        QFETCH(bool, allowNavigation);
        QFETCH(int, type);
        QTEST(VynWebPage::navigationAllowed(allowNavigation, QWebPage::NavigationType(type)),
              "accepted");
    }

    void longScriptsAreNeverInterrupted()
    {
        VynWebPage page(QVariantMap(), nullptr);
        QVERIFY(!page.shouldInterruptJavaScript());
    }

    void loadReturnsTheViewAndEvalGivesTheValue()
    {
        VynWebView view(QVariantMap(), vynTestWindows(), nullptr);
        QCOMPARE(view.load(QStringLiteral("about:blank")), &view);
        QCOMPARE(view.eval(QStringLiteral("1 + 1")).toInt(), 2);
        // A blank top-level page has an opaque origin.
        QCOMPARE(view.eval(QStringLiteral("typeof Vyn")).toString(), QStringLiteral("undefined"));
    }

    // A click on a link or button that asks for a new window: web and mail addresses go to the
    // system's URL handler, anything else is refused and said so; the page itself stays.
    void newWindowLinks_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("opened");  // empty: refused
        QTest::addColumn<QString>("refusal");

        const QString onlyWebAndMail = QStringLiteral(
            ": only web (http, https) and mail (mailto) addresses open from a new window, in the "
            "system's handler");
        QTest::newRow("blank-http") << "blank-http" << "http://example.invalid/a" << "";
        QTest::newRow("blank-https") << "blank-https" << "https://example.invalid/b?q=1" << "";
        QTest::newRow("blank-mailto") << "blank-mailto"
                                      << "mailto:someone@example.invalid?subject=Hi" << "";
        QTest::newRow("blank-mailto-attach") << "blank-mailto-attach"
                                             << "mailto:someone@example.invalid?subject=Hi" << "";
        QTest::newRow("named-target") << "named-target" << "https://example.invalid/c" << "";
        QTest::newRow("open-https") << "open-https" << "https://example.invalid/d" << "";
        QTest::newRow("open-mailto") << "open-mailto" << "mailto:other@example.invalid" << "";
        const QString notOpening = QStringLiteral("Not opening ");
        QTest::newRow("blank-file") << "blank-file" << ""
                                    << notOpening + dataUrl(QStringLiteral("links.html?other"))
                                           + onlyWebAndMail;
        QTest::newRow("open-relative") << "open-relative" << ""
                                       << notOpening + dataUrl(QStringLiteral("links.html?opened"))
                                              + onlyWebAndMail;
        QTest::newRow("blank-script") << "blank-script" << "" << "";
        QTest::newRow("open-empty") << "open-empty" << "" << "";
    }

    void newWindowLinks()
    {
        QFETCH(QString, element);
        QFETCH(QString, opened);
        QFETCH(QString, refusal);

        UrlReceiver receiver;
        const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("mailto"), QStringLiteral("file"),
                                  QStringLiteral("javascript")};
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &receiver, "handle");

        VynWebView view(QVariantMap(), vynTestWindows(), nullptr);
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        const QString page = dataUrl(QStringLiteral("links.html"));
        view.load(page);
        QTRY_COMPARE(loaded.count(), 1);
        QVERIFY(receiver.urls.isEmpty());  // nothing opened without a click

        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal));
        const QWebElement target
            = view.page()->mainFrame()->findFirstElement(QLatin1Char('#') + element);
        QVERIFY(!target.isNull());
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, target.geometry().center());
        if (opened.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(receiver.urls.isEmpty());
        } else {
            QTRY_COMPARE(receiver.urls, QList<QUrl>{QUrl(opened)});
        }
        QCOMPARE(view.url(), QUrl(page));
        QCOMPARE(view.page()->mainFrame()->findFirstElement(QLatin1Char('#') + element).isNull(),
                 false);

        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void emptyUrlOptionStillLoads()
    {
        VynWebView view(QVariantMap{{QStringLiteral("url"), QStringLiteral("")}}, vynTestWindows(),
                        nullptr);
        QCOMPARE(view.url(), QUrl(QStringLiteral("about:blank")));
        QCOMPARE(view.eval(QStringLiteral("typeof Vyn")).toString(), QStringLiteral("undefined"));
    }

    // The registry of these tests trusts bundles only.
    void vynOnlyInDocumentsOfTrustedOrigins_data()
    {
        QTest::addColumn<QString>("documentUrl");
        QTest::addColumn<QString>("vyn");
        QTest::newRow("bundle") << "qrc:/page.html" << "object";
        QTest::newRow("local file") << "file:///tmp/page.html" << "undefined";
        QTest::newRow("http") << "http://127.0.0.1:9/page.html" << "undefined";
    }

    void vynOnlyInDocumentsOfTrustedOrigins()
    {
        QFETCH(QString, documentUrl);
        VynWebView view(QVariantMap(), vynTestWindows(), nullptr);
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.setHtml(QStringLiteral("<p>page</p>"), QUrl(documentUrl));
        QTRY_VERIFY(!loaded.isEmpty());
        QTEST(view.eval(QStringLiteral("typeof Vyn")).toString(), "vyn");
    }
};

QTEST_MAIN(TestVynWebView)
#include "tst_vynwebview.moc"
