#include "vynapi.h"
#include "vyntestsupport.h"
#include "vynwebpage.h"
#include "vynwebview.h"

#include <QApplication>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QtTest>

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
