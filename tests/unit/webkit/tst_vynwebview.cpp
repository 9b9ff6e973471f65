// The QtWebKit backend on its own: the view and page settings that window options give, the
// navigation rule, links that ask for a new window, which documents get `Vyn`, and the sandbox of
// frames that show documents that are not trusted.
#include "vynframe.h"
#include "vynnativeapp.h"
#include "vynscriptcontext.h"
#include "vyntrustedorigins.h"
#include "vynurlreceiver.h"
#include "vynwebkitengine.h"
#include "vynwebkitframe.h"
#include "vynwebkitpage.h"
#include "vynwebpage.h"
#include "vynwebview.h"
#include "vynwindowmanager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QtTest>

namespace {

// The URL of a file in the test's data folder.
QString dataUrl(const QString& file)
{
    // The folder is found from this source file's path, so the test reads its data from the source
    // tree.
    const QString folder
        = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("data"));
    // The file name is added as text after the folder has become a URL, so "links.html?other"
    // keeps its question mark as the start of a query. Passed through fromLocalFile, it would be
    // escaped as part of the name.
    return QUrl::fromLocalFile(folder).toString() + QLatin1Char('/') + file;
}

// What the documents' script objects would reach of the application: no windows, no tray and an
// application with nothing to tell. These tests only ask whether a document has `Vyn`.
class NoWindows : public VynWindowManager
{
public:
    VynNativeWindow* mainWindow() const override { return nullptr; }
    QList<VynNativeWindow*> windows() const override { return {}; }
    VynNativeWindow* windowShowing(const VynPage*) const override { return nullptr; }
    VynNativeWindow* createWindow(const QVariantMap&) override { return nullptr; }
    VynNativeTrayIcon* createTrayIcon(const QVariantMap&) override { return nullptr; }
    bool showTrayMessage(const QString&, const QString&, int, const std::function<void()>&) override
    {
        return false;
    }
};

class NoApplication : public VynNativeApp
{
public:
    QStringList launchArguments() const override { return {}; }
    QString fileToOpen() const override { return QString(); }
    void setFileToOpen(const QString&) override {}
    QString urlToOpen() const override { return QString(); }
    void requestRestart() override {}
    QString engineName() const override { return QStringLiteral("webkit"); }
    // This and the two functions below give back an empty connection and drop the handler, so no
    // open-file, URL or second-instance event reaches a document.
    QMetaObject::Connection onOpenFile(const QObject*, const FileHandler&) override { return {}; }
    QMetaObject::Connection onUrlOpened(const QObject*, const UrlHandler&) override { return {}; }
    QMetaObject::Connection onSecondInstance(const QObject*, const ArgumentsHandler&) override
    {
        return {};
    }
};

// An engine whose documents get `Vyn` when the origins made from `settings` trust them.
class TestEngine
{
public:
    // Without settings the map is empty and no origin is listed, which leaves only the documents
    // that are trusted by default.
    explicit TestEngine(const QVariantMap& settings = QVariantMap())
        : m_origins(VynTrustedOrigins::fromSettings(settings))
        , m_engine(VynScriptContext{m_windows, m_app}, m_origins)
    {
    }

    const VynWebKitEngine& operator*() const { return m_engine; }

private:
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the windows, the application and the origins exist before m_engine is built from
    // them and are still there while it is destroyed.
    NoWindows m_windows;
    NoApplication m_app;
    const VynTrustedOrigins m_origins;
    VynWebKitEngine m_engine;
};

}  // namespace

// A test that needs a view builds a TestEngine first and the view second, so the view is destroyed
// before the engine it was given. Results are read from two sides: through the VynPage and
// VynFrame seam, and directly from QtWebKit's page and frames, where script shows whether Vyn is
// there.
class TestVynWebView : public QObject
{
    Q_OBJECT

private slots:
    void optionsOffByDefault()
    {
        const TestEngine engine;
        VynWebView view(QVariantMap(), *engine, nullptr);
        // The view takes every context menu event: editable fields and selected text have the edit
        // menu whatever allowContextMenu says (tst_vyncontextmenu has the menus themselves).
        QCOMPARE(view.contextMenuPolicy(), Qt::DefaultContextMenu);
        // A limit of one leaves room for the current page alone, so there is nothing to go back
        // to.
        QCOMPARE(view.page()->history()->maximumItemCount(), 1);
        QVERIFY(!view.page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
        QVERIFY(view.page()->settings()->testAttribute(QWebSettings::LocalStorageEnabled));
        // Local pages reach other origins by request only, never their documents.
        QVERIFY(!view.page()->settings()->testAttribute(
            QWebSettings::LocalContentCanAccessRemoteUrls));
        // With no url option nothing is loaded. An url option that is present but empty does load
        // a page, as emptyUrlOptionStillLoads checks.
        QVERIFY(view.url().isEmpty());
    }

    void optionsOn()
    {
        const TestEngine engine;
        // The values are given as a boolean, a text and a number on purpose: options need not be
        // real booleans, and the 1 for allowDeveloperTools has to count as on.
        const QVariantMap options{{QStringLiteral("allowHistory"), true},
                                  {QStringLiteral("allowContextMenu"), QStringLiteral("true")},
                                  {QStringLiteral("allowDeveloperTools"), 1}};
        VynWebView view(options, *engine, nullptr);
        QCOMPARE(view.contextMenuPolicy(), Qt::DefaultContextMenu);
        // Only asks for more than the single entry of the default, so the exact limit can change
        // without touching this test.
        QVERIFY(view.page()->history()->maximumItemCount() > 1);
        QVERIFY(view.page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    }

    void navigationRule_data()
    {
        QTest::addColumn<bool>("allowNavigation");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        // Back and forward are the only navigation type in this table whose answer depends on
        // allowNavigation. The other rows pass false and still expect to be accepted.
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
        // The rule is a static function of the flag and the type, so no page or load is needed.
        // QTEST compares its answer with the row's "accepted" column.
        QTEST(VynWebPage::navigationAllowed(allowNavigation, QWebPage::NavigationType(type)),
              "accepted");
    }

    void longScriptsAreNeverInterrupted()
    {
        VynWebPage page(QVariantMap(), nullptr);
        // QtWebKit asks this when a script has been running for long; false lets the script go on.
        QVERIFY(!page.shouldInterruptJavaScript());
    }

    // What the runtime above the backend sees of the view: its page behind the engine seam.
    void pageLoadsAndEvaluatesBehindTheSeam()
    {
        const TestEngine engine;
        VynWebView view(QVariantMap(), *engine, nullptr);
        VynPage& page = view.adapter();
        QCOMPARE(page.view(), &view);
        // The spy is made before the load starts, so the one signal cannot be missed.
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        page.load(QUrl(QStringLiteral("about:blank")));
        // Loading finishes in the event loop, which QTRY_COMPARE keeps running until the count is
        // reached or the wait times out.
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(page.url(), QUrl(QStringLiteral("about:blank")));
        QCOMPARE(page.loadFailure(), QString());
        QVERIFY(page.mainFrame().isMainFrame());
        QCOMPARE(page.mainFrame().evaluate(QStringLiteral("1 + 1")).toInt(), 2);
        // A script that throws gives an invalid variant; that is how a caller of evaluate sees the
        // failure.
        QVERIFY(!page.mainFrame().evaluate(QStringLiteral("throw new Error('x')")).isValid());
        // A blank top-level page has an opaque origin.
        QVERIFY(!page.mainFrame().isTrusted());
        // typeof answers "undefined" for a name that does not exist, where reading Vyn directly
        // would throw and give no text to compare.
        QCOMPARE(page.mainFrame().evaluate(QStringLiteral("typeof Vyn")).toString(),
                 QStringLiteral("undefined"));
    }

    // A click on a link or button that asks for a new window: web and mail addresses go to the
    // system's URL handler, anything else is refused and said so; the page itself stays.
    void newWindowLinks_data()
    {
        // The id of the element to click in links.html, which is also the name of the row.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("opened");  // empty: refused
        QTest::addColumn<QString>("refusal");

        // The common end of each refusal. The full message puts "Not opening " and the address
        // before it, and has to match exactly.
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
        // A local address is refused even when it points back at the same page, and the message
        // gives it in full, query included.
        QTest::newRow("blank-file") << "blank-file" << ""
                                    << notOpening + dataUrl(QStringLiteral("links.html?other"))
                                           + onlyWebAndMail;
        // A relative address passed by script is reported after it has been resolved against the
        // page, hence the complete file URL.
        QTest::newRow("open-relative") << "open-relative" << ""
                                       << notOpening + dataUrl(QStringLiteral("links.html?opened"))
                                              + onlyWebAndMail;
        // Both columns are empty here and in the next row: nothing may open, and no message is
        // expected either.
        QTest::newRow("blank-script") << "blank-script" << "" << "";
        QTest::newRow("open-empty") << "open-empty" << "" << "";
        // Opens like the other web addresses, but newWindowLinks also checks for this row what the
        // calling script saw of the new window.
        QTest::newRow("open-kept") << "open-kept" << "https://example.invalid/kept" << "";
    }

    void newWindowLinks()
    {
        QFETCH(QString, element);
        QFETCH(QString, opened);
        QFETCH(QString, refusal);

        UrlReceiver receiver;
        // The refused schemes file and javascript are registered too. If such an address were
        // handed on by mistake, the receiver would record it and the test would fail.
        const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("mailto"), QStringLiteral("file"),
                                  QStringLiteral("javascript")};
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &receiver, "handle");

        const TestEngine engine;
        VynWebView view(QVariantMap(), *engine, nullptr);
        view.resize(400, 400);
        view.show();
        // The click needs a window that is really on screen, with the page laid out at the size
        // set above.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        const QString page = dataUrl(QStringLiteral("links.html"));
        view.load(QUrl(page));
        QTRY_COMPARE(loaded.count(), 1);
        QVERIFY(receiver.urls.isEmpty());  // nothing opened without a click

        // Has to be announced before the click that causes it. Qt Test also fails the row when an
        // announced message never arrives, so this checks the refusal as well as silencing it.
        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal));
        const QWebElement target
            = view.page()->mainFrame()->findFirstElement(QLatin1Char('#') + element);
        // Catches an id that is missing from links.html, where the click would otherwise land at a
        // meaningless point.
        QVERIFY(!target.isNull());
        // The element's geometry is relative to its frame. The page has not been scrolled, so the
        // same point serves as the position in the view.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, target.geometry().center());
        if (opened.isEmpty()) {
            // There is no signal for something that does not happen, so the test gives an unwanted
            // call 200 ms to arrive before checking that none did.
            QTest::qWait(200);
            QVERIFY(receiver.urls.isEmpty());
        } else {
            // Compares the whole list, so an address that is opened twice fails as well.
            QTRY_COMPARE(receiver.urls, QList<QUrl>{QUrl(opened)});
        }
        // The click must not have replaced the page: its URL is unchanged, and the element is
        // still found in the document below.
        QCOMPARE(view.url(), QUrl(page));
        QCOMPARE(view.page()->mainFrame()->findFirstElement(QLatin1Char('#') + element).isNull(),
                 false);
        if (element == QLatin1String("open-kept")) {
            // The window that window.open gave is open while the calling script runs, then closed.
            QWebFrame* frame = view.page()->mainFrame();
            // The page's script fills kept during the click: the new window was not closed yet and
            // its location was about:blank.
            QCOMPARE(frame->evaluateJavaScript(QStringLiteral("[kept.closedInTheCall, kept.location]"))
                         .toList(),
                     (QVariantList{false, QStringLiteral("about:blank")}));
            // The window is closed only after the script has returned, so this value is waited for
            // rather than read once.
            QTRY_VERIFY(frame->evaluateJavaScript(QStringLiteral("kept.closedLater")).toBool());
        }

        // URL handlers belong to the whole process while the receiver is local to this function,
        // so they are removed before it goes out of scope and before the next row sets its own.
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void emptyUrlOptionStillLoads()
    {
        const TestEngine engine;
        // The key is present with an empty value, unlike the empty map of optionsOffByDefault, and
        // that makes the view show about:blank.
        VynWebView view(QVariantMap{{QStringLiteral("url"), QStringLiteral("")}}, *engine, nullptr);
        QCOMPARE(view.url(), QUrl(QStringLiteral("about:blank")));
        QCOMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof Vyn")).toString(),
                 QStringLiteral("undefined"));
    }

    // Bundles are always trusted; local files and other origins only when the settings list them.
    void vynOnlyInDocumentsOfTrustedOrigins_data()
    {
        QTest::addColumn<QStringList>("trustedOrigins");
        QTest::addColumn<QString>("documentUrl");
        QTest::addColumn<bool>("trusted");

        const QStringList none;
        const QStringList local{QStringLiteral("file:")};
        const QStringList server{QStringLiteral("http://127.0.0.1:9")};
        // Bundled pages need no entry in the settings, while the two rows after this one are
        // refused with the same empty list.
        QTest::newRow("bundle") << none << "qrc:/page.html" << true;
        QTest::newRow("local file") << none << "file:///tmp/page.html" << false;
        QTest::newRow("http") << none << "http://127.0.0.1:9/page.html" << false;
        // The entry "file:" has no path, so it covers local files as a whole.
        QTest::newRow("local file, files trusted") << local << "file:///tmp/page.html" << true;
        QTest::newRow("listed server") << server << "http://127.0.0.1:9/page.html" << true;
        // An origin is scheme, host and port together: port 10 does not match the listed port 9,
        // and in the next row https does not match http.
        QTest::newRow("listed server, other port") << server << "http://127.0.0.1:10/page.html"
                                                   << false;
        QTest::newRow("listed server, other scheme") << server << "https://127.0.0.1:9/page.html"
                                                     << false;
    }

    void vynOnlyInDocumentsOfTrustedOrigins()
    {
        QFETCH(QStringList, trustedOrigins);
        QFETCH(QString, documentUrl);
        QFETCH(bool, trusted);

        const TestEngine engine(QVariantMap{{QStringLiteral("trustedOrigins"), trustedOrigins}});
        VynWebView view(QVariantMap(), *engine, nullptr);
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        // The content comes from the string and only the address from the row, so no server,
        // bundle or file has to exist for the origin to be judged.
        view.setHtml(QStringLiteral("<p>page</p>"), QUrl(documentUrl));
        QTRY_VERIFY(!loaded.isEmpty());
        const VynFrame& frame = view.adapter().mainFrame();
        // The backend's own answer and what script finds in the document are checked separately,
        // since they must agree.
        QCOMPARE(frame.isTrusted(), trusted);
        QCOMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof Vyn")).toString(),
                 QLatin1String(trusted ? "object" : "undefined"));
    }

    // A frame of a trusted local page (file: is trusted here): which of its documents are trusted,
    // and the sandbox its element carries meanwhile. Each row's page holds one frame; the row
    // waits for the frame to show `shows`.
    void childDocuments_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("allowTopNavigation");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("sandbox");  // the element's attribute; "-" for none

        // The sandbox given to a frame with an untrusted document. It is compared as text, so the
        // order of the words counts, and it leaves out allow-top-navigation.
        const QString kept =
            QStringLiteral("allow-scripts allow-same-origin allow-forms allow-popups "
                           "allow-pointer-lock");
        // A data: document has an opaque origin, so trusting file: does not cover it.
        const QString opaque = QStringLiteral("data:text/html,<p>opaque</p>");
        const QString frameOfOpaque = QStringLiteral("<iframe src=\"%1\">").arg(opaque);
        // Shows the untrusted document first and then moves the same frame to plain.html. The load
        // handler runs again for plain.html, and the sent mark stops it from setting src over and
        // over.
        const QString back = QStringLiteral("<iframe src=\"%1\" onload=\"if (!this.sent) { "
                                            "this.sent = true; this.src = 'plain.html'; }\">")
                                 .arg(opaque);
        QTest::newRow("same origin") << "<iframe src=\"plain.html\">" << false
                                     << dataUrl(QStringLiteral("plain.html")) << true << "-";
        QTest::newRow("data: sandboxed") << frameOfOpaque << false << opaque << false << kept;
        // The view option adds one word at the end of the usual list; the document stays untrusted
        // all the same.
        QTest::newRow("data: sandboxed, top navigation allowed")
            << frameOfOpaque << true << opaque << false
            << kept + QStringLiteral(" allow-top-navigation");
        // A sandbox attribute written by the page is left as it is, even though it allows less
        // than the usual list.
        QTest::newRow("application's own sandbox kept")
            << QStringLiteral("<iframe sandbox=\"allow-scripts\" src=\"%1\">").arg(opaque)
            << false << opaque << false << "allow-scripts";
        // Once the frame is back at a trusted document the attribute has to be gone, not just
        // widened, or plain.html would stay restricted.
        QTest::newRow("back to a trusted document") << back << false
                                                    << dataUrl(QStringLiteral("plain.html"))
                                                    << true << "-";
        // This row and the next end at the same URL with opposite results: about:blank takes its
        // trust from the document that asked for it, so the address alone cannot decide.
        QTest::newRow("about:blank asked for by a trusted document")
            << "<iframe src=\"to-blank.html\">" << false << "about:blank" << true << "-";
        QTest::newRow("about:blank asked for by an untrusted document")
            << "<iframe src=\"data:text/html,<script>location = 'about:blank'</script>\">" << false
            << "about:blank" << false << kept;
    }

    void childDocuments()
    {
        QFETCH(QString, frame);
        QFETCH(bool, allowTopNavigation);
        QFETCH(QString, shows);
        QFETCH(bool, trusted);
        QFETCH(QString, sandbox);

        const TestEngine engine(
            QVariantMap{{QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("file:")}}});
        VynWebView view(QVariantMap{{QStringLiteral("allowTopNavigation"), allowTopNavigation}},
                        *engine, nullptr);
        QWebFrame* main = view.page()->mainFrame();
        // The base address makes the page a trusted local one and lets src="plain.html" resolve
        // inside the data folder.
        main->setHtml(frame, QUrl(dataUrl(QStringLiteral("page.html"))));
        // The frame appears only once the page has been parsed, so first() below waits for it
        // here.
        QTRY_COMPARE(main->childFrames().size(), 1);
        QWebFrame* child = main->childFrames().first();
        // The frame's first, empty document is about:blank too; the document itself knows when it
        // has loaded.
        const VynFrame& hooked = *VynWebKitFrame::of(child);
        // Both views of the frame have to agree on the address. Until the document is complete the
        // script gives an empty text, which matches no expected address. Comparing as QUrl puts
        // both sides through the same parsing.
        const auto loaded = [&] {
            const QVariant documentUrl = child->evaluateJavaScript(
                QStringLiteral("document.readyState === 'complete' ? document.URL : ''"));
            return hooked.url() == QUrl(shows) && QUrl(documentUrl.toString()) == QUrl(shows);
        };
        QTRY_VERIFY(loaded());
        QCOMPARE(hooked.isTrusted(), trusted);
        QCOMPARE(child->evaluateJavaScript(QStringLiteral("typeof Vyn")).toString(),
                 QLatin1String(trusted ? "object" : "undefined"));
        // The sandbox sits on the iframe element in the parent page, not in the child's own
        // document. A missing attribute is shown as "-" to keep it apart from an empty one, which
        // would be the strictest sandbox.
        const QWebElement element = child->ownerElement();
        QCOMPARE(element.hasAttribute(QStringLiteral("sandbox"))
                     ? element.attribute(QStringLiteral("sandbox"))
                     : QStringLiteral("-"),
                 sandbox);
    }

    // An element that cannot hold a sandbox never shows a document that is not trusted.
    void objectRefusesAnUntrustedDocument()
    {
        const TestEngine engine(
            QVariantMap{{QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("file:")}}});
        VynWebView view(QVariantMap(), *engine, nullptr);
        const QString opaque = QStringLiteral("data:text/html,<p>opaque</p>");
        // Announced before setHtml, since the refusal comes while the page loads. The address goes
        // through QUrl so that it is written as in the message.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(QStringLiteral("Not loading %1: a document that is not "
                                                       "trusted is shown in an <iframe> only, not "
                                                       "in a <object>")
                                            .arg(QUrl(opaque).toString())));
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.page()->mainFrame()->setHtml(
            QStringLiteral("<object type=\"text/html\" data=\"%1\"></object>").arg(opaque),
            QUrl(dataUrl(QStringLiteral("page.html"))));
        QTRY_VERIFY(!loaded.isEmpty());
        // This loop passes when there is no child frame at all, so it accepts either way of
        // refusing. The message announced above is what shows that the document was really turned
        // away.
        for (const QWebFrame* child : view.page()->mainFrame()->childFrames())
            QVERIFY(child->url().toString() != opaque);
    }
};

// The views are widgets, so these tests need a full QApplication.
QTEST_MAIN(TestVynWebView)
#include "tst_vynwebview.moc"
