#include "vyndevelopertools.h"
#include "vyngeometry.h"
#include "vynmenubarfacade.h"
#include "vynmetainterface.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"
#include "vynwebviewfacade.h"
#include "vynwindowfacade.h"
#include "vynwindownames.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

// Windows are made as script makes them and driven through their facades, which the test holds as
// the page of a window of its own would. A window whose close was accepted goes under the lifetime
// rule; the tests hold windows through QPointer and delete what is left at the end of each test.
class TestVynWindow : public QObject
{
    Q_OBJECT

private slots:
    void scriptInterface();
    void emptyRecord();
    void sizeAndPositionFromRecord_data();
    void sizeAndPositionFromRecord();
    void typeStateAndTitleFromRecord();
    void typeNames_data();
    void typeNames();
    void stateNames_data();
    void stateNames();
    void managedClose();
    void closeFromClosingHandler_data();
    void closeFromClosingHandler();
    void closingHandlerDestroysWindow_data();
    void closingHandlerDestroysWindow();
    void escapeRule_data();
    void escapeRule();
    void pageAsksToClose_data();
    void pageAsksToClose();
    void noDeveloperKeysByDefault();
    void setPositionPlacesClientArea();
    void extremeGeometryIsClamped_data();
    void extremeGeometryIsClamped();
    void centerOnScreen();
    void partsBeingDestroyedAreNotHandedOut();
    void evalOnlyInTrustedDocuments();
    void relativeUrlsResolveAgainstTheHoldingDocument();
    void printingAsksWithThePrintDialog();

private:
    VynWindowFacade* facadeOf(VynWindow* window) const;
    static QSize defaultSize();
    static void verifyOutcome(QPointer<VynWindow>& window, bool destroyed);

    // The document that holds the facades.
    VynTestScope m_document;
};

namespace {

QString dataFile(const QString& name)
{
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("data/") + name);
}

}  // namespace

VynWindowFacade* TestVynWindow::facadeOf(VynWindow* window) const
{
    return m_document.facadeOf<VynWindowFacade>(window);
}

// A window whose close was accepted is destroyed soon; any other is still open once pending
// deletions have run, and is deleted here.
void TestVynWindow::verifyOutcome(QPointer<VynWindow>& window, bool destroyed)
{
    if (destroyed) {
        QTRY_VERIFY(window.isNull());
        return;
    }
    QTest::qWait(50);
    const bool open = window && window->isVisible() && !window->hasClosed();
    delete window;
    QVERIFY(open);
}

QSize TestVynWindow::defaultSize()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    return window->geometry().size();
}

void TestVynWindow::scriptInterface()
{
    const QMetaObject& meta = VynWindowFacade::staticMetaObject;
    const QStringList expectedSlots{QStringLiteral("QObject* center()"),
                                    QStringLiteral("QObject* close()"),
                                    QStringLiteral("QVariantMap desktopSize()"),
                                    QStringLiteral("QVariantMap dimensions()"),
                                    QStringLiteral("QVariant eval(QString)"),
                                    QStringLiteral("QObject* fullscreen()"),
                                    QStringLiteral("QVariantMap geometry()"),
                                    QStringLiteral("QObject* hide()"),
                                    QStringLiteral("QObject* load(QString)"),
                                    QStringLiteral("bool managedCloseEvent()"),
                                    QStringLiteral("QObject* maximize()"),
                                    QStringLiteral("QObject* menuBar()"),
                                    QStringLiteral("QObject* minimize()"),
                                    QStringLiteral("QVariantMap position()"),
                                    QStringLiteral("QVariantMap print(QVariantMap)"),
                                    QStringLiteral("QVariantMap print()"),
                                    QStringLiteral("QVariantMap printToPdf(QVariantMap)"),
                                    QStringLiteral("QObject* resetState()"),
                                    QStringLiteral("QObject* setDimensions(int,int)"),
                                    QStringLiteral("QObject* setDimensions(QVariantMap)"),
                                    QStringLiteral("QObject* setGeometry(int,int,int,int)"),
                                    QStringLiteral("QObject* setGeometry(QVariantMap)"),
                                    QStringLiteral("QObject* setIcon(QString)"),
                                    QStringLiteral("QObject* setManagedCloseEvent(bool)"),
                                    QStringLiteral("QObject* setPosition(int,int)"),
                                    QStringLiteral("QObject* setPosition(QVariantMap)"),
                                    QStringLiteral("QObject* setState(QString)"),
                                    QStringLiteral("QObject* setState()"),
                                    QStringLiteral("QObject* setTitle(QString)"),
                                    QStringLiteral("QObject* setTitle()"),
                                    QStringLiteral("QObject* setType(QString)"),
                                    QStringLiteral("QObject* setType()"),
                                    QStringLiteral("QObject* show()"),
                                    QStringLiteral("QString state()"),
                                    QStringLiteral("QString title()"),
                                    QStringLiteral("QString type()"),
                                    QStringLiteral("bool visible()"),
                                    QStringLiteral("QObject* webView()")};
    QCOMPARE(ownPublicSlots(meta), expectedSlots);

    // Read-only but for the name, which is the native window's own.
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QCOMPARE(property.isWritable(), qstrcmp(property.name(), "objectName") == 0);
        properties << QString::fromLatin1(property.typeName()) + QLatin1Char(' ')
                          + QString::fromLatin1(property.name());
    }
    const QStringList expectedProperties{QStringLiteral("QVariantMap desktopSize"),
                                         QStringLiteral("QVariantMap dimensions"),
                                         QStringLiteral("QVariantMap geometry"),
                                         QStringLiteral("bool managedCloseEvent"),
                                         QStringLiteral("QObject* menuBar"),
                                         QStringLiteral("QVariantMap position"),
                                         QStringLiteral("QString state"),
                                         QStringLiteral("QString title"),
                                         QStringLiteral("QString type"),
                                         QStringLiteral("QObject* webView"),
                                         QStringLiteral("bool visible"),
                                         QStringLiteral("QString objectName")};
    QCOMPARE(properties, expectedProperties);
    QVERIFY(meta.indexOfSignal("closing()") >= meta.methodOffset());

    // The native window offers script nothing of its own: no slot hides one of the toolkit's.
    QCOMPARE(ownPublicSlots(VynWindow::staticMetaObject), QStringList());
}

void TestVynWindow::emptyRecord()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynWindowFacade* facade = facadeOf(window.get());
    QVERIFY(facade);
    QCOMPARE(facadeOf(window.get()), facade);
    QVERIFY(!window->isVisible());
    QVERIFY(!facade->visible());
    // The lifetime rule deletes windows, never the toolkit's close.
    QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(facade->state(), QString());
    QCOMPARE(facade->title(), QString());
    QCOMPARE(facade->type(), QStringLiteral("window"));
    QVERIFY(!facade->managedCloseEvent());

    QMenuBar* bar = window->existingMenuBar();
    QVERIFY(bar);
    QCOMPARE(bar->parent(), static_cast<QObject*>(window.get()));
    QVERIFY(bar->actions().isEmpty());
    QVERIFY(qobject_cast<VynMenuBarFacade*>(facade->menuBar()));
    QCOMPARE(m_document.scope().nativeOf(facade->menuBar()), static_cast<QObject*>(bar));

    VynPage* page = window->page();
    QVERIFY(page);
    QCOMPARE(window->centralWidget(), page->view());
    QVERIFY(qobject_cast<VynWebViewFacade*>(facade->webView()));
    QCOMPARE(m_document.scope().nativeOf(facade->webView()), static_cast<QObject*>(page->view()));
    QVERIFY(page->url().isEmpty());
}

void TestVynWindow::sizeAndPositionFromRecord_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QSize>("size");  // invalid: the toolkit's default size
    QTest::addColumn<bool>("moved");

    QTest::newRow("w-and-height") << QVariantMap{{QStringLiteral("w"), 640},
                                                 {QStringLiteral("height"), 480}}
                                  << QSize(640, 480) << false;
    QTest::newRow("zero-width-falls-back-to-w") << QVariantMap{{QStringLiteral("width"), 0},
                                                               {QStringLiteral("w"), 640},
                                                               {QStringLiteral("h"), 480}}
                                                << QSize(640, 480) << false;
    QTest::newRow("width-alone-keeps-default")
        << QVariantMap{{QStringLiteral("width"), 640}} << QSize() << false;
    QTest::newRow("x-alone-not-moved")
        << QVariantMap{{QStringLiteral("x"), 10}} << QSize() << false;
    QTest::newRow("y-alone-not-moved")
        << QVariantMap{{QStringLiteral("y"), 10}} << QSize() << false;
    QTest::newRow("x-and-y-moved")
        << QVariantMap{{QStringLiteral("x"), 10}, {QStringLiteral("y"), 20}} << QSize() << true;
    // A table of strings, as the host passes launch settings of kind 2.
    QTest::newRow("string-values") << QVariantMap{{QStringLiteral("x"), QStringLiteral("10")},
                                                  {QStringLiteral("y"), QStringLiteral("20")},
                                                  {QStringLiteral("width"), QStringLiteral("300")},
                                                  {QStringLiteral("height"), QStringLiteral("200")}}
                                   << QSize(300, 200) << true;
}

void TestVynWindow::sizeAndPositionFromRecord()
{
    QFETCH(QVariantMap, record);
    QFETCH(QSize, size);
    QFETCH(bool, moved);

    const std::unique_ptr<VynWindow> plain(vynTestWindow());
    const std::unique_ptr<VynWindow> window(vynTestWindow(record));
    QCOMPARE(window->geometry().size(), size.isValid() ? size : defaultSize());
    QCOMPARE(window->geometry().topLeft(), moved ? QPoint(10, 20) : plain->geometry().topLeft());
    QVERIFY(!window->isVisible());
}

void TestVynWindow::typeStateAndTitleFromRecord()
{
    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("type"), QStringLiteral("DiaLog")},
                                  {QStringLiteral("state"), QStringLiteral("Maximized")},
                                  {QStringLiteral("title"), QStringLiteral("Notes")}}));
    const VynWindowFacade* facade = facadeOf(window.get());
    QCOMPARE(facade->type(), QStringLiteral("dialog"));
    QCOMPARE(facade->state(), QStringLiteral("maximized"));
    QCOMPARE(facade->title(), QStringLiteral("Notes"));
    QVERIFY(!window->isVisible());
}

void TestVynWindow::typeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");

    QTest::newRow("dialog-mixed-case") << "Dialog" << "dialog";
    QTest::newRow("splashscreen-upper") << "SPLASHSCREEN" << "splashscreen";
    QTest::newRow("window") << "window" << "window";
    QTest::newRow("unknown-name-unchanged") << "popup" << "dialog";
    QTest::newRow("empty-name-unchanged") << "" << "dialog";
}

void TestVynWindow::typeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, type);

    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("type"), QStringLiteral("dialog")}}));
    VynWindowFacade* facade = facadeOf(window.get());
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    QCOMPARE(facade->setType(name), static_cast<QObject*>(facade));
    QCOMPARE(facade->type(), type);
    // A known name replaces every flag by exactly the type.
    QCOMPARE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
             VynWindowNames::typeNamed(name) == Qt::Widget);
}

void TestVynWindow::stateNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("windowState");
    QTest::addColumn<QString>("state");

    QTest::newRow("maximized-upper") << "MAXIMIZED" << int(Qt::WindowMaximized) << "maximized";
    QTest::newRow("fullscreen-mixed") << "FullScreen" << int(Qt::WindowFullScreen) << "fullscreen";
    QTest::newRow("minimized") << "minimized" << int(Qt::WindowMinimized) << "minimized";
    QTest::newRow("unknown-name-normal") << "huge" << int(Qt::WindowNoState) << "";
    QTest::newRow("empty-name-normal") << "" << int(Qt::WindowNoState) << "";
}

void TestVynWindow::stateNames()
{
    QFETCH(QString, name);
    QFETCH(int, windowState);
    QFETCH(QString, state);

    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("state"), QStringLiteral("maximized")}}));
    VynWindowFacade* facade = facadeOf(window.get());
    QCOMPARE(facade->setState(name), static_cast<QObject*>(facade));
    QCOMPARE(int(window->windowState()), windowState);
    QCOMPARE(facade->state(), state);
    // Several bits at once report the first of full screen, maximized, minimized.
    QCOMPARE(VynWindowNames::nameOfState(Qt::WindowMinimized | Qt::WindowMaximized),
             QStringLiteral("maximized"));
    QCOMPARE(VynWindowNames::nameOfState(Qt::WindowMaximized | Qt::WindowFullScreen),
             QStringLiteral("fullscreen"));
}

void TestVynWindow::managedClose()
{
    QPointer<VynWindow> window
        = vynTestWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}});
    std::unique_ptr<VynWindow> owner(window.data());
    QPointer<VynWindowFacade> facade = facadeOf(window);
    window->show();
    QSignalSpy closing(facade.data(), &VynWindowFacade::closing);

    QCOMPARE(facade->close(), static_cast<QObject*>(facade));
    QCOMPARE(closing.count(), 1);
    facade->close();
    QCOMPARE(closing.count(), 2);
    QTest::qWait(50);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->hasClosed());

    owner.release();
    QCOMPARE(facade->setManagedCloseEvent(false), static_cast<QObject*>(facade));
    QVERIFY(!facade->managedCloseEvent());
    facade->close();
    QVERIFY(window->hasClosed());
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(window.isNull());
    // Script's object of the window goes with it.
    QVERIFY(facade.isNull());
    QCOMPARE(closing.count(), 2);
}

void TestVynWindow::closeFromClosingHandler_data()
{
    QTest::addColumn<bool>("unmanage");
    QTest::addColumn<bool>("destroyed");

    // The page's usual answer: stop managing, then close.
    QTest::newRow("unmanaged-then-close") << true << true;
    QTest::newRow("close-while-still-managed") << false << false;
}

void TestVynWindow::closeFromClosingHandler()
{
    QFETCH(bool, unmanage);
    QFETCH(bool, destroyed);

    QPointer<VynWindow> window
        = vynTestWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}});
    VynWindowFacade* facade = facadeOf(window);
    window->show();
    int closings = 0;
    connect(facade, &VynWindowFacade::closing, this, [&] {
        ++closings;
        if (unmanage)
            facade->setManagedCloseEvent(false);
        facade->close();
    });

    facade->close();
    QCOMPARE(closings, 1);
    verifyOutcome(window, destroyed);
}

void TestVynWindow::closingHandlerDestroysWindow_data()
{
    QTest::addColumn<bool>("byScript");

    // Script destroys under the lifetime rule; native code may delete at once.
    QTest::newRow("Vyn.destroy") << true;
    QTest::newRow("delete") << false;
}

void TestVynWindow::closingHandlerDestroysWindow()
{
    QFETCH(bool, byScript);

    QPointer<VynWindow> window
        = vynTestWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}});
    VynWindowFacade* facade = facadeOf(window);
    window->show();
    int closings = 0;
    connect(window.data(), &VynWindow::closing, this, [&] {
        ++closings;
        if (byScript)
            facade->destroyRequested();
        else
            delete window;
    });
    facade->close();
    QCOMPARE(closings, 1);
    if (byScript) {
        // Gone for script at once, deleted once nothing is in progress.
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QVERIFY(!vynTestApp().windows().windows().contains(window.data()));
    }
    QTRY_VERIFY(window.isNull());
}

void TestVynWindow::escapeRule_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("closingSignals");
    QTest::addColumn<bool>("destroyed");

    QTest::newRow("escape-closes")
        << QVariantMap{{QStringLiteral("escToClose"), true}} << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("escape-managed-emits-closing")
        << QVariantMap{{QStringLiteral("escToClose"), true},
                       {QStringLiteral("managedCloseEvent"), true}}
        << int(Qt::Key_Escape) << 1 << false;
    QTest::newRow("escape-without-flag") << QVariantMap() << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("other-key") << QVariantMap{{QStringLiteral("escToClose"), true},
                                              {QStringLiteral("managedCloseEvent"), true}}
                               << int(Qt::Key_Q) << 0 << false;
    QTest::newRow("string-true") << QVariantMap{{QStringLiteral("escToClose"),
                                                 QStringLiteral("true")}}
                                 << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("string-zero") << QVariantMap{{QStringLiteral("escToClose"), QStringLiteral("0")}}
                                 << int(Qt::Key_Escape) << 0 << false;
}

void TestVynWindow::escapeRule()
{
    QFETCH(QVariantMap, record);
    QFETCH(int, key);
    QFETCH(int, closingSignals);
    QFETCH(bool, destroyed);

    QPointer<VynWindow> window = vynTestWindow(record);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy closing(window.data(), &VynWindow::closing);

    QTest::keyRelease(window.data(), Qt::Key(key));
    QCOMPARE(closing.count(), closingSignals);
    verifyOutcome(window, destroyed);
}

void TestVynWindow::pageAsksToClose_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("managed");

    // A blank page has no Vyn: the engine's own window.close(). A page with Vyn closes through
    // the runtime's page script.
    const QString blank = QStringLiteral("about:blank");
    const QString withVyn = QUrl::fromLocalFile(dataFile(QStringLiteral("tagged.html"))).toString();
    QTest::newRow("engine-closes") << blank << false;
    QTest::newRow("engine-managed-emits-closing") << blank << true;
    QTest::newRow("vyn-closes") << withVyn << false;
    QTest::newRow("vyn-managed-emits-closing") << withVyn << true;
}

void TestVynWindow::pageAsksToClose()
{
    QFETCH(QString, url);
    QFETCH(bool, managed);
    if (!managed && url.startsWith(QLatin1String("file:"))
        && vynTestApp().engineName() == QLatin1String("webengine"))
        QSKIP("Not met on Qt WebEngine yet: a window that its page with Vyn closed is not "
              "destroyed within the wait");

    QPointer<VynWindow> window
        = vynTestWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), managed}});
    QVERIFY(vynLoad(*window->page(), QUrl(url)));
    QCOMPARE(vynEval(window, QStringLiteral("typeof Vyn")).toString(),
             QLatin1String(url.startsWith(QLatin1String("file:")) ? "object" : "undefined"));
    window->show();
    QSignalSpy closing(window.data(), &VynWindow::closing);
    vynEval(window, QStringLiteral("window.close()"));
    // Where the close arrives from the event loop, the closed window may be gone by the time the
    // wait sees it.
    const auto closed = [&window] { return !window || window->hasClosed(); };
    QTRY_COMPARE(closing.count() + int(closed()), 1);
    QCOMPARE(closing.count(), managed ? 1 : 0);
    QCOMPARE(closed(), !managed);
    verifyOutcome(window, !managed);
}

void TestVynWindow::noDeveloperKeysByDefault()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QVERIFY(vynLoad(*window->page(), QUrl::fromLocalFile(dataFile(QStringLiteral("tagged.html")))));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    VynLoadSpy loaded(*window->page());
    vynEval(window.get(), QStringLiteral("window.marked = true"));
    QWidget* view = window->page()->view();
    for (const Qt::Key key : {Qt::Key_F12, Qt::Key_F5})
        QTest::keyClick(view, key);
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(200);
    QVERIFY(window->actions().isEmpty());
    QVERIFY(!window->findChild<VynDeveloperTools*>());
    // No inspector window was made.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    QVERIFY(std::none_of(children.cbegin(), children.cend(),
                         [](const QWidget* child) { return child->isWindow(); }));
    QCOMPARE(loaded.count(), 0);
    QVERIFY(vynEval(window.get(), QStringLiteral("window.marked === true")).toBool());
}

void TestVynWindow::setPositionPlacesClientArea()
{
    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("width"), 300}, {QStringLiteral("height"), 200}}));
    VynWindowFacade* facade = facadeOf(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QRect before = window->geometry();
    QCOMPARE(facade->setPosition(facade->position()), static_cast<QObject*>(facade));
    QCOMPARE(window->geometry(), before);

    facade->setPosition(QVariantMap{{QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}});
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(30, 40));
    QCOMPARE(facade->position(),
             (QVariantMap{{QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}}));

    facade->setGeometry(QVariantMap{{QStringLiteral("x"), 10},
                                    {QStringLiteral("y"), 20},
                                    {QStringLiteral("width"), 320},
                                    {QStringLiteral("h"), 240}});
    QTRY_COMPARE(facade->geometry(),
                 (QVariantMap{{QStringLiteral("x"), 10},
                              {QStringLiteral("y"), 20},
                              {QStringLiteral("w"), 320},
                              {QStringLiteral("width"), 320},
                              {QStringLiteral("h"), 240},
                              {QStringLiteral("height"), 240}}));
}

void TestVynWindow::extremeGeometryIsClamped_data()
{
    // x, y, width and height as script gives them.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");

    QTest::newRow("largest-position") << "setPosition" << INT_MAX << INT_MAX << 0 << 0;
    QTest::newRow("smallest-position") << "setPosition" << INT_MIN << INT_MIN << 0 << 0;
    QTest::newRow("largest-size") << "setDimensions" << 0 << 0 << INT_MAX << INT_MAX;
    QTest::newRow("largest-position-and-size") << "setGeometry" << INT_MAX << 0 << INT_MAX << 1;
    QTest::newRow("smallest-position-negative-size")
        << "setGeometry" << INT_MIN << INT_MIN << INT_MIN << -1;
}

// Whatever script asks for, the window's rectangle and the records script reads stay within the
// range that keeps a position plus a size inside the toolkit's integers.
void TestVynWindow::extremeGeometryIsClamped()
{
    QFETCH(QString, call);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);

    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynWindowFacade* facade = facadeOf(window.get());
    if (call == QLatin1String("setPosition"))
        facade->setPosition(x, y);
    else if (call == QLatin1String("setDimensions"))
        facade->setDimensions(w, h);
    else
        facade->setGeometry(x, y, w, h);

    const QVariantMap geometry = facade->geometry();
    const int limit = VynGeometry::maximumCoordinate;
    for (const char* key : {"x", "y"}) {
        const int value = geometry.value(QLatin1String(key)).toInt();
        QVERIFY2(value >= -limit && value <= limit, key);
    }
    for (const char* key : {"width", "height"}) {
        const int value = geometry.value(QLatin1String(key)).toInt();
        QVERIFY2(value >= 0 && value <= limit, key);
    }
}

void TestVynWindow::centerOnScreen()
{
    // The offscreen platform has one 800 x 600 screen at the origin.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("width"), 400}, {QStringLiteral("height"), 300}}));
    VynWindowFacade* facade = facadeOf(window.get());
    QCOMPARE(facade->desktopSize(),
             (QVariantMap{{QStringLiteral("width"), 800}, {QStringLiteral("height"), 600}}));

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // cx = 799 / 2 = 399, hx = 399 / 2 = 199; cy = 599 / 2 = 299, hy = 299 / 2 = 149.
    QCOMPARE(facade->center(), static_cast<QObject*>(facade));
    QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(200, 150));
    QCOMPARE(window->geometry().size(), QSize(400, 300));
}

// Script may destroy a window's menu bar and web view while the window lives on: from the request
// on, the window hands out neither, and without a page it evaluates nothing.
void TestVynWindow::partsBeingDestroyedAreNotHandedOut()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QVERIFY(vynLoad(*window->page(), QUrl::fromLocalFile(dataFile(QStringLiteral("tagged.html")))));
    VynWindowFacade* facade = facadeOf(window.get());
    QPointer<QObject> barFacade = facade->menuBar();
    QPointer<QObject> viewFacade = facade->webView();
    QCOMPARE(facade->eval(QStringLiteral("6 * 7")).toInt(), 42);

    qobject_cast<VynNativeFacade*>(barFacade.data())->destroyRequested();
    qobject_cast<VynNativeFacade*>(viewFacade.data())->destroyRequested();
    QCOMPARE(facade->menuBar(), nullptr);
    QCOMPARE(facade->webView(), nullptr);
    QTRY_VERIFY(!window->page());
    QVERIFY(!window->existingMenuBar());
    QVERIFY(barFacade.isNull());
    QVERIFY(viewFacade.isNull());
    QVERIFY(!facade->eval(QStringLiteral("6 * 7")).isValid());
    QCOMPARE(facade->load(QStringLiteral("about:blank")), static_cast<QObject*>(facade));
    QCOMPARE(facade->setTitle(QStringLiteral("still a window"))->property("title").toString(),
             QStringLiteral("still a window"));
}

// The window's and its web view's eval run script only in a document that is trusted: not in the
// blank page of a window made without a URL, whose origin is opaque.
void TestVynWindow::evalOnlyInTrustedDocuments()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynWindowFacade* facade = facadeOf(window.get());
    auto* view = qobject_cast<VynWebViewFacade*>(facade->webView());
    QTest::ignoreMessage(QtDebugMsg,
                         "VynWindow.eval: refused for a blank page, a document that is not trusted");
    QVERIFY(!facade->eval(QStringLiteral("6 * 7")).isValid());
    QTest::ignoreMessage(QtDebugMsg,
                         "VynWebView.eval: refused for a blank page, a document that is not trusted");
    QVERIFY(!view->eval(QStringLiteral("6 * 7")).isValid());

    QVERIFY(vynLoad(*window->page(), QUrl::fromLocalFile(dataFile(QStringLiteral("tagged.html")))));
    QCOMPARE(facade->eval(QStringLiteral("6 * 7")).toInt(), 42);
    QCOMPARE(view->eval(QStringLiteral("6 * 7")).toInt(), 42);
}

// A relative URL that a window's or web view's object is given resolves against the document that
// holds the object, not against the page of the window it loads into.
void TestVynWindow::relativeUrlsResolveAgainstTheHoldingDocument()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("holder/pages")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
    for (const char* name : {"holder/holder.html", "holder/pages/next.html", "other/start.html"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><title>page</title>");
    }
    QVERIFY(vynLoad(*m_document.window().page(),
                    QUrl::fromLocalFile(dir.filePath(QStringLiteral("holder/holder.html")))));
    const QUrl expected = QUrl::fromLocalFile(dir.filePath(QStringLiteral("holder/pages/next.html")));

    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynPage* page = window->page();
    const QUrl start = QUrl::fromLocalFile(dir.filePath(QStringLiteral("other/start.html")));
    QVERIFY(vynLoad(*page, start));
    VynWindowFacade* facade = facadeOf(window.get());
    VynLoadSpy loaded(*page);
    QCOMPARE(facade->load(QStringLiteral("pages/next.html")), static_cast<QObject*>(facade));
    QVERIFY(loaded.wait());
    QCOMPARE(page->url(), expected);

    QVERIFY(vynLoad(*page, start));
    auto* view = qobject_cast<VynWebViewFacade*>(facade->webView());
    QCOMPARE(view->load(QStringLiteral("pages/next.html")), static_cast<QObject*>(view));
    QVERIFY(loaded.wait());
    QCOMPARE(view->url(), expected.toString());
    QCOMPARE(view->eval(QStringLiteral("document.title")).toString(), QStringLiteral("page"));
}

// window.print() in the page and print() from script both ask with the print dialog, modal to the
// window; cancelling it prints nothing and says so.
void TestVynWindow::printingAsksWithThePrintDialog()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QVERIFY(vynLoad(*window->page(), QUrl(QStringLiteral("about:blank"))));
    QList<QWidget*> askedOn;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&askedOn] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            askedOn << dialog->parentWidget();
            dialog->reject();
        }
    });
    answerer.start(20);

    vynEval(window.get(), QStringLiteral("window.print()"));
    const QVariantMap printed = facadeOf(window.get())->print();
    QCOMPARE(askedOn, (QList<QWidget*>{window.get(), window.get()}));
    QCOMPARE(printed.value(QStringLiteral("success")), QVariant(false));
    QCOMPARE(printed.value(QStringLiteral("error")), QVariant(QStringLiteral("cancelled")));
}

int main(int argc, char** argv)
{
    // Local pages get Vyn, as those of a local application do.
    return vynTestMain<TestVynWindow>(
        argc, argv, QVariantMap{{QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("file:")}}});
}

#include "tst_vynwindow.moc"
