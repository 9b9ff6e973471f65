#include "vynmenubar.h"
#include "vynmetainterface.h"
#include "vyntestsupport.h"
#include "vynwebview.h"
#include "vynwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QWebInspector>
#include <QWebPage>
#include <QtTest>

#include <memory>

// Windows delete themselves on an accepted close; the tests hold them through QPointer and delete
// what is left at the end of each test.
struct WindowDeleter
{
    void operator()(VynWindow* window) const { delete window; }
};
using WindowHolder = std::unique_ptr<VynWindow, WindowDeleter>;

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
    void closingHandlerDestroysWindow();
    void escapeRule_data();
    void escapeRule();
    void pageAsksToClose_data();
    void pageAsksToClose();
    void noDeveloperKeysByDefault();
    void setPositionPlacesClientArea();
    void centerOnScreen();

private:
    static QSize defaultSize();
    static void verifyOutcome(QPointer<VynWindow>& window, bool destroyed);
};

// A window whose close was accepted is destroyed soon; any other is still open once pending
// deletions have run, and is deleted here.
void TestVynWindow::verifyOutcome(QPointer<VynWindow>& window, bool destroyed)
{
    if (destroyed) {
        QTRY_VERIFY(window.isNull());
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool open = window && window->isVisible();
    delete window;
    QVERIFY(open);
}

QSize TestVynWindow::defaultSize()
{
    return VynWindow(QVariantMap(), vynTestWindows()).QWidget::geometry().size();
}

void TestVynWindow::scriptInterface()
{
    const QMetaObject& meta = VynWindow::staticMetaObject;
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
                                    QStringLiteral("QObject* webView()")};
    QCOMPARE(ownPublicSlots(meta), expectedSlots);

    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY(!property.isWritable());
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
                                         QStringLiteral("QObject* webView")};
    QCOMPARE(properties, expectedProperties);
    QVERIFY(meta.indexOfSignal("closing()") >= meta.methodOffset());
}

void TestVynWindow::emptyRecord()
{
    VynWindow window(QVariantMap(), vynTestWindows());
    QVERIFY(!window.isVisible());
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window.state(), QString());
    QCOMPARE(window.title(), QString());
    QCOMPARE(window.type(), QStringLiteral("window"));
    QVERIFY(!window.managedCloseEvent());
    QCOMPARE(window.menuBar(), static_cast<QObject*>(window.bar()));
    QCOMPARE(window.bar()->parent(), static_cast<QObject*>(&window));
    QVERIFY(window.bar()->actions().isEmpty());
    QCOMPARE(window.webView(), static_cast<QObject*>(window.view()));
    QCOMPARE(window.centralWidget(), window.view());
    QVERIFY(window.view()->url().isEmpty());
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

    const VynWindow plain(QVariantMap(), vynTestWindows());
    const VynWindow window(record, vynTestWindows());
    QCOMPARE(window.QWidget::geometry().size(), size.isValid() ? size : defaultSize());
    QCOMPARE(window.QWidget::geometry().topLeft(),
             moved ? QPoint(10, 20) : plain.QWidget::geometry().topLeft());
    QVERIFY(!window.isVisible());
}

void TestVynWindow::typeStateAndTitleFromRecord()
{
    const VynWindow window(QVariantMap{{QStringLiteral("type"), QStringLiteral("DiaLog")},
                                       {QStringLiteral("state"), QStringLiteral("Maximized")},
                                       {QStringLiteral("title"), QStringLiteral("Notes")}},
                           vynTestWindows());
    QCOMPARE(window.type(), QStringLiteral("dialog"));
    QCOMPARE(window.state(), QStringLiteral("maximized"));
    QCOMPARE(window.title(), QStringLiteral("Notes"));
    QVERIFY(!window.isVisible());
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

    VynWindow window(QVariantMap{{QStringLiteral("type"), QStringLiteral("dialog")}},
                     vynTestWindows());
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    QCOMPARE(window.setType(name), static_cast<QObject*>(&window));
    QCOMPARE(window.type(), type);
    // A known name replaces every flag by exactly the type.
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
             VynWindow::windowTypeNamed(name) == Qt::Widget);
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

    VynWindow window(QVariantMap{{QStringLiteral("state"), QStringLiteral("maximized")}},
                     vynTestWindows());
    QCOMPARE(window.setState(name), static_cast<QObject*>(&window));
    QCOMPARE(int(window.windowState()), windowState);
    QCOMPARE(window.state(), state);
    // Several bits at once report the first of full screen, maximized, minimized.
    QCOMPARE(VynWindow::nameOfState(Qt::WindowMinimized | Qt::WindowMaximized),
             QStringLiteral("maximized"));
    QCOMPARE(VynWindow::nameOfState(Qt::WindowMaximized | Qt::WindowFullScreen),
             QStringLiteral("fullscreen"));
}

void TestVynWindow::managedClose()
{
    QPointer<VynWindow> window
        = new VynWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}}, vynTestWindows());
    WindowHolder owner(window);
    window->show();
    QSignalSpy closing(window.data(), &VynWindow::closing);

    QCOMPARE(window->close(), static_cast<QObject*>(window.data()));
    QCOMPARE(closing.count(), 1);
    window->close();
    QCOMPARE(closing.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    owner.release();
    QCOMPARE(window->setManagedCloseEvent(false), static_cast<QObject*>(window.data()));
    QVERIFY(!window->managedCloseEvent());
    window->close();
    QTRY_VERIFY(window.isNull());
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
        = new VynWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}}, vynTestWindows());
    window->show();
    int closings = 0;
    connect(window.data(), &VynWindow::closing, this, [&] {
        ++closings;
        if (unmanage)
            window->setManagedCloseEvent(false);
        window->close();
    });

    window->close();
    QCOMPARE(closings, 1);
    verifyOutcome(window, destroyed);
}

void TestVynWindow::closingHandlerDestroysWindow()
{
    QPointer<VynWindow> window
        = new VynWindow(QVariantMap{{QStringLiteral("managedCloseEvent"), true}}, vynTestWindows());
    window->show();
    connect(window.data(), &VynWindow::closing, this, [&] { delete window; });
    window->close();
    QVERIFY(window.isNull());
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

    QPointer<VynWindow> window = new VynWindow(record, vynTestWindows());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy closing(window.data(), &VynWindow::closing);

    QTest::keyRelease(window.data(), Qt::Key(key));
    QCOMPARE(closing.count(), closingSignals);
    verifyOutcome(window, destroyed);
}

void TestVynWindow::pageAsksToClose_data()
{
    QTest::addColumn<bool>("managed");

    QTest::newRow("closes") << false;
    QTest::newRow("managed-emits-closing") << true;
}

// The engine's own window.close() (in a page without Vyn) goes through the close handling too.
void TestVynWindow::pageAsksToClose()
{
    QFETCH(bool, managed);

    QPointer<VynWindow> window = new VynWindow(
        QVariantMap{{QStringLiteral("managedCloseEvent"), managed}}, vynTestWindows());
    window->show();
    QSignalSpy closing(window.data(), &VynWindow::closing);
    emit window->view()->page()->windowCloseRequested();
    QCOMPARE(closing.count(), managed ? 1 : 0);
    QCOMPARE(window->hasClosed(), !managed);
    verifyOutcome(window, !managed);
}

void TestVynWindow::noDeveloperKeysByDefault()
{
    const QString page = QFileInfo(QStringLiteral(__FILE__))
                             .absoluteDir()
                             .filePath(QStringLiteral("data/links.html"));
    VynWindow window(QVariantMap{{QStringLiteral("url"), QUrl::fromLocalFile(page).toString()}},
                     vynTestWindows());
    QSignalSpy loaded(window.view(), &QWebView::loadFinished);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(loaded.count(), 1);
    window.eval(QStringLiteral("window.marked = true"));
    for (const Qt::Key key : {Qt::Key_F12, Qt::Key_F5})
        QTest::keyClick(window.view(), key);
    QTest::keyClick(window.view(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.view(), Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(200);
    QVERIFY(window.actions().isEmpty());
    QVERIFY(window.findChildren<QWebInspector*>().isEmpty());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(window.eval(QStringLiteral("window.marked === true")).toBool());
}

void TestVynWindow::setPositionPlacesClientArea()
{
    VynWindow window(QVariantMap{{QStringLiteral("width"), 300}, {QStringLiteral("height"), 200}},
                     vynTestWindows());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect before = window.QWidget::geometry();
    QCOMPARE(window.setPosition(window.position()), static_cast<QObject*>(&window));
    QCOMPARE(window.QWidget::geometry(), before);

    window.setPosition(QVariantMap{{QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}});
    QTRY_COMPARE(window.QWidget::geometry().topLeft(), QPoint(30, 40));
    QCOMPARE(window.position(),
             (QVariantMap{{QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}}));

    window.setGeometry(QVariantMap{{QStringLiteral("x"), 10},
                                   {QStringLiteral("y"), 20},
                                   {QStringLiteral("width"), 320},
                                   {QStringLiteral("h"), 240}});
    QTRY_COMPARE(window.geometry(),
                 (QVariantMap{{QStringLiteral("x"), 10},
                              {QStringLiteral("y"), 20},
                              {QStringLiteral("w"), 320},
                              {QStringLiteral("width"), 320},
                              {QStringLiteral("h"), 240},
                              {QStringLiteral("height"), 240}}));
}

void TestVynWindow::centerOnScreen()
{
    // The offscreen platform has one 800 x 600 screen at the origin.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(VynWindow(QVariantMap(), vynTestWindows()).desktopSize(),
             (QVariantMap{{QStringLiteral("width"), 800}, {QStringLiteral("height"), 600}}));

    VynWindow window(QVariantMap{{QStringLiteral("width"), 400}, {QStringLiteral("height"), 300}},
                     vynTestWindows());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // cx = 799 / 2 = 399, hx = 399 / 2 = 199; cy = 599 / 2 = 299, hy = 299 / 2 = 149.
    QCOMPARE(window.center(), static_cast<QObject*>(&window));
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(200, 150));
    QCOMPARE(window.QWidget::geometry().size(), QSize(400, 300));
}

QTEST_MAIN(TestVynWindow)
#include "tst_vynwindow.moc"
