#include "vynapp.h"
#include "vynlifetime.h"
#include "vynmenu.h"
#include "vynmenubar.h"
#include "vynmetainterface.h"
#include "vyntestsupport.h"
#include "vynwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtTest>

class TestVynMenu : public QObject
{
    Q_OBJECT

private slots:
    void scriptInterface();
    void addMenuReturnsTheMenu();
    void shortcuts_data();
    void shortcuts();
    void barClearKeepsMenus();
    void barClearWithOverflow();
    void menuClearKeepsSubmenus();
    void destroyingASubmenuEntryTakesTheSubmenu_data();
    void destroyingASubmenuEntryTakesTheSubmenu();
    void mouseChoiceOnBarAndMenu();
    void keyboardChoiceTwoLevelsDown();
    void pageReceivesTheActionsItAdded();

private:
    static QMenu* openFromBar(QMenuBar* bar, QAction* entry);
    static QMenu* activePopup();
    static void clickIn(QWidget* widget, const QRect& area);
};

QMenu* TestVynMenu::activePopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void TestVynMenu::clickIn(QWidget* widget, const QRect& area)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, area.center());
}

QMenu* TestVynMenu::openFromBar(QMenuBar* bar, QAction* entry)
{
    clickIn(bar, bar->actionGeometry(entry));
    const bool opened = QTest::qWaitFor([] { return activePopup() && activePopup()->isVisible(); });
    return opened ? activePopup() : nullptr;
}

void TestVynMenu::scriptInterface()
{
    QCOMPARE(ownPublicSlots(VynMenuBar::staticMetaObject),
             (QStringList{QStringLiteral("QObject* addAction(QString)"),
                          QStringLiteral("QObject* addMenu(QString)"),
                          QStringLiteral("void clear()"),
                          QStringLiteral("void onTriggered(QAction*)")}));
    QCOMPARE(ownPublicSlots(VynMenu::staticMetaObject),
             (QStringList{QStringLiteral("QObject* addAction(QString)"),
                          QStringLiteral("QObject* addAction(QString,int)"),
                          QStringLiteral("QObject* addAction(QString,QString)"),
                          QStringLiteral("QObject* addMenu(QString)"),
                          QStringLiteral("QObject* addSeparator()"),
                          QStringLiteral("void clear()")}));
    const QMetaObject& bar = VynMenuBar::staticMetaObject;
    QVERIFY(bar.indexOfSignal("triggered(QObject*)") >= bar.methodOffset());
}

void TestVynMenu::addMenuReturnsTheMenu()
{
    VynWindow window(QVariantMap(), vynTestWindows());
    VynMenuBar* bar = window.bar();
    auto* file = qobject_cast<VynMenu*>(bar->addMenu(QStringLiteral("File")));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("File"));
    QCOMPARE(file->parent(), static_cast<QObject*>(bar));
    QCOMPARE(bar->actions(), QList<QAction*>{file->menuAction()});

    auto* recent = qobject_cast<VynMenu*>(file->addMenu(QStringLiteral("")));
    QVERIFY(recent);
    QCOMPARE(recent->parent(), static_cast<QObject*>(file));
    QCOMPARE(file->actions(), QList<QAction*>{recent->menuAction()});

    auto* separator = qobject_cast<QAction*>(file->addSeparator());
    QVERIFY(separator);
    QVERIFY(separator->isSeparator());
    QCOMPARE(separator->parent(), static_cast<QObject*>(file));
}

void TestVynMenu::shortcuts_data()
{
    QTest::addColumn<QVariant>("shortcut");
    QTest::addColumn<QKeySequence>("expected");

    QTest::newRow("standard-open") << QVariant(3) << QKeySequence(QKeySequence::Open);
    QTest::newRow("standard-save") << QVariant(5) << QKeySequence(QKeySequence::Save);
    // The platform binds nothing to Save As here; the runtime's own key stands in.
    QTest::newRow("standard-save-as") << QVariant(63)
                                      << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("standard-unknown-key") << QVariant(0) << QKeySequence();
    QTest::newRow("number-outside-enumeration") << QVariant(100000) << QKeySequence();
    QTest::newRow("negative-number") << QVariant(-1) << QKeySequence();
    QTest::newRow("text") << QVariant(QStringLiteral("Ctrl+Shift+S"))
                          << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("text-two-steps") << QVariant(QStringLiteral("Ctrl+K, Ctrl+C"))
                                    << QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_C);
    QTest::newRow("empty-text") << QVariant(QStringLiteral("")) << QKeySequence();
}

void TestVynMenu::shortcuts()
{
    QFETCH(QVariant, shortcut);
    QFETCH(QKeySequence, expected);

    VynMenu menu(QStringLiteral("File"), nullptr);
    QObject* added = shortcut.type() == QVariant::Int
                         ? menu.addAction(QStringLiteral("Item"), shortcut.toInt())
                         : menu.addAction(QStringLiteral("Item"), shortcut.toString());
    auto* action = qobject_cast<QAction*>(added);
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Item"));
    QCOMPARE(action->shortcut(), expected);
    QCOMPARE(menu.actions(), QList<QAction*>{action});
}

void TestVynMenu::barClearKeepsMenus()
{
    VynWindow window(QVariantMap(), vynTestWindows());
    VynMenuBar* bar = window.bar();
    QPointer<QObject> file = bar->addMenu(QStringLiteral("File"));
    QPointer<QObject> inFile = qobject_cast<VynMenu*>(file)->addAction(QStringLiteral("Open"));
    QPointer<QObject> help = bar->addAction(QStringLiteral("Help"));
    QPointer<QObject> about = bar->addAction(QStringLiteral("About"));

    bar->clear();
    QVERIFY(bar->actions().isEmpty());
    // The bar's own actions are deleted once nothing is in progress any more.
    QTRY_VERIFY(help.isNull());
    QVERIFY(about.isNull());
    QVERIFY(file);
    QVERIFY(inFile);
}

void TestVynMenu::barClearWithOverflow()
{
    // On a narrow window the entries that do not fit also sit in the bar's overflow popup.
    VynWindow window(QVariantMap{{QStringLiteral("width"), 80}, {QStringLiteral("height"), 100}},
                     vynTestWindows());
    VynMenuBar* bar = window.bar();
    QList<QPointer<QObject>> entries;
    for (const char* title : {"Help", "About", "Preferences", "Windows"})
        entries << bar->addAction(QLatin1String(title));
    QPointer<QAction> sharedEntry
        = qobject_cast<QAction*>(bar->addAction(QStringLiteral("Shared")));
    QWidget elsewhere;
    elsewhere.addAction(sharedEntry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(qobject_cast<QAction*>(entries.last())->associatedWidgets().size() > 1);

    bar->clear();
    QTRY_VERIFY(entries.last().isNull());
    for (const QPointer<QObject>& entry : entries)
        QVERIFY(entry.isNull());
    QVERIFY(sharedEntry);
    QVERIFY(sharedEntry->associatedWidgets().contains(&elsewhere));
    QVERIFY(!sharedEntry->associatedWidgets().contains(bar));
}

void TestVynMenu::menuClearKeepsSubmenus()
{
    VynMenu menu(QStringLiteral("File"), nullptr);
    QPointer<QObject> open = menu.addAction(QStringLiteral("Open"), 3);
    QPointer<QObject> separator = menu.addSeparator();
    QPointer<QObject> recent = menu.addMenu(QStringLiteral("Recent"));

    menu.clear();
    QVERIFY(menu.actions().isEmpty());
    QTRY_VERIFY(open.isNull());
    QVERIFY(separator.isNull());
    QVERIFY(recent);
    QCOMPARE(recent->parent(), static_cast<QObject*>(&menu));
}

void TestVynMenu::destroyingASubmenuEntryTakesTheSubmenu_data()
{
    QTest::addColumn<bool>("byInheritedSlot");
    QTest::newRow("Vyn.destroy") << false;
    QTest::newRow("deleteLater") << true;
}

void TestVynMenu::destroyingASubmenuEntryTakesTheSubmenu()
{
    // Script meets a submenu's entry through `hovered`; the entry belongs to the submenu, which
    // would be left with a dangling entry if the entry went alone.
    QFETCH(bool, byInheritedSlot);
    VynWindow window(QVariantMap(), vynTestWindows());
    auto* file = qobject_cast<VynMenu*>(window.bar()->addMenu(QStringLiteral("File")));
    QPointer<QObject> recent = file->addMenu(QStringLiteral("Recent"));
    QPointer<QAction> entry = qobject_cast<QMenu*>(recent)->menuAction();
    QPointer<QAction> fileEntry = file->menuAction();

    if (byInheritedSlot)
        QMetaObject::invokeMethod(entry, "deleteLater");
    else
        VynLifetime::instance().deleteLater(entry);
    QTRY_VERIFY(recent.isNull());
    QVERIFY(entry.isNull());
    QVERIFY(file->actions().isEmpty());
    QCOMPARE(file->title(), QStringLiteral("File"));

    VynLifetime::instance().deleteLater(fileEntry);
    QTRY_VERIFY(window.bar()->actions().isEmpty());
}

void TestVynMenu::mouseChoiceOnBarAndMenu()
{
    VynWindow window(QVariantMap(), vynTestWindows());
    VynMenuBar* bar = window.bar();
    auto* file = qobject_cast<VynMenu*>(bar->addMenu(QStringLiteral("File")));
    QObject* open = file->addAction(QStringLiteral("Open"), 3);
    QObject* help = bar->addAction(QStringLiteral("Help"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy triggered(bar, &VynMenuBar::triggered);

    QMenu* popup = openFromBar(bar, file->menuAction());
    QCOMPARE(popup, static_cast<QMenu*>(file));
    clickIn(popup, popup->actionGeometry(qobject_cast<QAction*>(open)));
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QObject*>(), open);

    clickIn(bar, bar->actionGeometry(qobject_cast<QAction*>(help)));
    QTRY_COMPARE(triggered.count(), 2);
    QCOMPARE(triggered.at(1).at(0).value<QObject*>(), help);
}

void TestVynMenu::keyboardChoiceTwoLevelsDown()
{
    VynWindow window(QVariantMap(), vynTestWindows());
    VynMenuBar* bar = window.bar();
    auto* file = qobject_cast<VynMenu*>(bar->addMenu(QStringLiteral("File")));
    file->addAction(QStringLiteral("Open"));
    file->addSeparator();
    auto* recent = qobject_cast<VynMenu*>(file->addMenu(QStringLiteral("Recent")));
    auto* older = qobject_cast<VynMenu*>(recent->addMenu(QStringLiteral("Older")));
    QObject* deep = older->addAction(QStringLiteral("Deep"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy triggered(bar, &VynMenuBar::triggered);

    QCOMPARE(openFromBar(bar, file->menuAction()), static_cast<QMenu*>(file));
    QTest::keyClick(activePopup(), Qt::Key_Down);   // Open
    QTest::keyClick(activePopup(), Qt::Key_Down);   // over the separator to Recent
    QTest::keyClick(activePopup(), Qt::Key_Right);  // Recent opens with Older selected
    QTRY_COMPARE(activePopup(), static_cast<QMenu*>(recent));
    QTest::keyClick(activePopup(), Qt::Key_Right);  // Older opens with Deep selected
    QTRY_COMPARE(activePopup(), static_cast<QMenu*>(older));
    QTest::keyClick(activePopup(), Qt::Key_Return);
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QObject*>(), deep);
}

void TestVynMenu::pageReceivesTheActionsItAdded()
{
    QTRY_VERIFY_WITH_TIMEOUT(vynTestApp().mainWindow(), 5000);
    VynWindow* window = vynTestApp().mainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->eval(QStringLiteral("ready === true")).toBool(), 10000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    VynMenuBar* bar = window->bar();
    const QList<QAction*> entries = bar->actions();
    QCOMPARE(entries.size(), 2);
    QMenu* file = entries.at(0)->menu();
    QVERIFY(file);
    const QList<QAction*> fileEntries = file->actions();
    QCOMPARE(fileEntries.at(0)->shortcut(), QKeySequence(QKeySequence::Open));

    QCOMPARE(openFromBar(bar, entries.at(0)), file);
    clickIn(file, file->actionGeometry(fileEntries.at(0)));
    clickIn(bar, bar->actionGeometry(entries.at(1)));
    QCOMPARE(openFromBar(bar, entries.at(0)), file);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(activePopup(), key);  // Open, Save, over the separator, into Recent
    QTest::keyClick(activePopup(), Qt::Key_Right);
    QTest::keyClick(activePopup(), Qt::Key_Return);

    const QStringList expected{QStringLiteral("open"), QStringLiteral("help"),
                               QStringLiteral("deep")};
    QTRY_COMPARE(window->eval(QStringLiteral("choices")).toStringList(), expected);
}

int main(int argc, char** argv)
{
    // The main window loads a page that builds its menus from script.
    const QString page = QFileInfo(QStringLiteral(__FILE__))
                             .absoluteDir()
                             .filePath(QStringLiteral("data/menus.html"));
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine,
               QVariantMap{{QStringLiteral("applicationEntryPoint"),
                            QUrl::fromLocalFile(page).toString()}},
               VynBundleKey());
    TestVynMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynmenu.moc"
