#include "vynactionfacade.h"
#include "vynapi.h"
#include "vynmenu.h"
#include "vynmenubarfacade.h"
#include "vynmenufacade.h"
#include "vynmetainterface.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QUrl>
#include <QtTest>

#include <memory>

// Menus as script builds them: through the facades of a menu bar, its menus and their actions,
// which the test holds as the page of a window of its own would.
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
    void whatADocumentMadeGoesWithIt();
    void pageReceivesTheActionsItAdded();
    void reloadedPageHasOnlyItsOwnMenus();

private:
    VynMenuBarFacade* barOf(VynWindow* window) const;
    template <typename Native>
    Native* nativeOf(QObject* facade) const
    {
        return qobject_cast<Native*>(m_document.scope().nativeOf(facade));
    }
    static QMenu* openFromBar(QMenuBar* bar, QAction* entry);
    static QMenu* activePopup();
    static void clickIn(QWidget* widget, const QRect& area);

    // The document that holds the facades.
    VynTestScope m_document;
};

VynMenuBarFacade* TestVynMenu::barOf(VynWindow* window) const
{
    return m_document.facadeOf<VynMenuBarFacade>(window->existingMenuBar());
}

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
    QCOMPARE(ownPublicSlots(VynMenuBarFacade::staticMetaObject),
             (QStringList{QStringLiteral("QObject* addAction(QString)"),
                          QStringLiteral("QObject* addMenu(QString)"),
                          QStringLiteral("void clear()"),
                          QStringLiteral("void onTriggered(QObject*)")}));
    QCOMPARE(ownPublicSlots(VynMenuFacade::staticMetaObject),
             (QStringList{QStringLiteral("QObject* addAction(QString)"),
                          QStringLiteral("QObject* addAction(QString,int)"),
                          QStringLiteral("QObject* addAction(QString,QString)"),
                          QStringLiteral("QObject* addMenu(QString)"),
                          QStringLiteral("QObject* addSeparator()"),
                          QStringLiteral("void clear()")}));
    QCOMPARE(ownPublicSlots(VynActionFacade::staticMetaObject),
             (QStringList{QStringLiteral("void trigger()"), QStringLiteral("void toggle()"),
                          QStringLiteral("void setEnabled(bool)"),
                          QStringLiteral("void setChecked(bool)"),
                          QStringLiteral("void setVisible(bool)")}));
    const QMetaObject& bar = VynMenuBarFacade::staticMetaObject;
    QVERIFY(bar.indexOfSignal("triggered(QObject*)") >= bar.methodOffset());
    const QMetaObject& action = VynActionFacade::staticMetaObject;
    QVERIFY(action.indexOfSignal("triggered(bool)") >= action.methodOffset());
    QVERIFY(action.indexOfSignal("toggled(bool)") >= action.methodOffset());
    // The native menus offer script nothing of their own: no slot hides one of the toolkit's.
    QCOMPARE(ownPublicSlots(VynMenu::staticMetaObject), QStringList());
}

void TestVynMenu::addMenuReturnsTheMenu()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QMenuBar* bar = window->existingMenuBar();
    VynMenuBarFacade* barFacade = barOf(window.get());
    auto* fileFacade = qobject_cast<VynMenuFacade*>(barFacade->addMenu(QStringLiteral("File")));
    QVERIFY(fileFacade);
    QCOMPARE(fileFacade->title(), QStringLiteral("File"));
    auto* file = nativeOf<VynMenu>(fileFacade);
    QVERIFY(file);
    QCOMPARE(file->parent(), static_cast<QObject*>(bar));
    QCOMPARE(bar->actions(), QList<QAction*>{file->menuAction()});

    auto* recent = nativeOf<VynMenu>(fileFacade->addMenu(QStringLiteral("")));
    QVERIFY(recent);
    QCOMPARE(recent->parent(), static_cast<QObject*>(file));
    QCOMPARE(file->actions(), QList<QAction*>{recent->menuAction()});

    QObject* separatorFacade = fileFacade->addSeparator();
    QVERIFY(qobject_cast<VynActionFacade*>(separatorFacade));
    auto* separator = nativeOf<QAction>(separatorFacade);
    QVERIFY(separator);
    QVERIFY(separator->isSeparator());
    QCOMPARE(separator->parent(), static_cast<QObject*>(file));
    // One object per native object, so that script may compare them.
    QCOMPARE(m_document.scope().scriptObjectFor(separator), separatorFacade);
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
    auto* menuFacade = m_document.facadeOf<VynMenuFacade>(&menu);
    QObject* added = shortcut.type() == QVariant::Int
                         ? menuFacade->addAction(QStringLiteral("Item"), shortcut.toInt())
                         : menuFacade->addAction(QStringLiteral("Item"), shortcut.toString());
    auto* actionFacade = qobject_cast<VynActionFacade*>(added);
    QVERIFY(actionFacade);
    QCOMPARE(actionFacade->text(), QStringLiteral("Item"));
    QCOMPARE(actionFacade->shortcut(), expected.toString(QKeySequence::PortableText));
    auto* action = nativeOf<QAction>(actionFacade);
    QCOMPARE(action->shortcut(), expected);
    QCOMPARE(menu.actions(), QList<QAction*>{action});
}

void TestVynMenu::barClearKeepsMenus()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynMenuBarFacade* bar = barOf(window.get());
    auto* fileFacade = qobject_cast<VynMenuFacade*>(bar->addMenu(QStringLiteral("File")));
    QPointer<QObject> file = nativeOf<QMenu>(fileFacade);
    QPointer<QObject> inFile = nativeOf<QAction>(fileFacade->addAction(QStringLiteral("Open")));
    QPointer<QObject> help = nativeOf<QAction>(bar->addAction(QStringLiteral("Help")));
    QPointer<QObject> about = nativeOf<QAction>(bar->addAction(QStringLiteral("About")));

    bar->clear();
    QVERIFY(window->existingMenuBar()->actions().isEmpty());
    // The bar's own actions are deleted once nothing is in progress any more.
    QTRY_VERIFY(help.isNull());
    QVERIFY(about.isNull());
    QVERIFY(file);
    QVERIFY(inFile);
}

void TestVynMenu::barClearWithOverflow()
{
    // On a narrow window the entries that do not fit also sit in the bar's overflow popup.
    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("width"), 80}, {QStringLiteral("height"), 100}}));
    QMenuBar* nativeBar = window->existingMenuBar();
    VynMenuBarFacade* bar = barOf(window.get());
    QList<QPointer<QAction>> entries;
    for (const char* title : {"Help", "About", "Preferences", "Windows"})
        entries << nativeOf<QAction>(bar->addAction(QLatin1String(title)));
    QPointer<QAction> sharedEntry = nativeOf<QAction>(bar->addAction(QStringLiteral("Shared")));
    QWidget elsewhere;
    elsewhere.addAction(sharedEntry);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(entries.last()->associatedWidgets().size() > 1);

    bar->clear();
    QTRY_VERIFY(entries.last().isNull());
    for (const QPointer<QAction>& entry : entries)
        QVERIFY(entry.isNull());
    QVERIFY(sharedEntry);
    QVERIFY(sharedEntry->associatedWidgets().contains(&elsewhere));
    QVERIFY(!sharedEntry->associatedWidgets().contains(nativeBar));
}

void TestVynMenu::menuClearKeepsSubmenus()
{
    VynMenu menu(QStringLiteral("File"), nullptr);
    auto* menuFacade = m_document.facadeOf<VynMenuFacade>(&menu);
    QPointer<QAction> open = nativeOf<QAction>(menuFacade->addAction(QStringLiteral("Open"), 3));
    QPointer<QAction> separator = nativeOf<QAction>(menuFacade->addSeparator());
    QPointer<QMenu> recent = nativeOf<QMenu>(menuFacade->addMenu(QStringLiteral("Recent")));

    menuFacade->clear();
    QVERIFY(menu.actions().isEmpty());
    QTRY_VERIFY(open.isNull());
    QVERIFY(separator.isNull());
    QVERIFY(recent);
    QCOMPARE(recent->parent(), static_cast<QObject*>(&menu));
}

void TestVynMenu::destroyingASubmenuEntryTakesTheSubmenu_data()
{
    QTest::addColumn<bool>("byDeleteLater");
    QTest::newRow("Vyn.destroy") << false;
    QTest::newRow("deleteLater") << true;
}

void TestVynMenu::destroyingASubmenuEntryTakesTheSubmenu()
{
    // Script meets a submenu's entry when the bar reports it; the entry belongs to the submenu,
    // which would be left with a dangling entry if the entry went alone.
    QFETCH(bool, byDeleteLater);
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    auto* fileFacade = qobject_cast<VynMenuFacade*>(barOf(window.get())->addMenu(QStringLiteral("File")));
    QMenu* file = nativeOf<QMenu>(fileFacade);
    QPointer<QMenu> recent = nativeOf<QMenu>(fileFacade->addMenu(QStringLiteral("Recent")));
    QPointer<QAction> entry = recent->menuAction();
    QObject* entryFacade = m_document.scope().scriptObjectFor(entry.data());

    if (byDeleteLater)
        QMetaObject::invokeMethod(entryFacade, "deleteLater");
    else
        m_document.scope().root()->destroy(entryFacade);
    QTRY_VERIFY(recent.isNull());
    QVERIFY(entry.isNull());
    QVERIFY(file->actions().isEmpty());
    QCOMPARE(fileFacade->title(), QStringLiteral("File"));

    m_document.scope().root()->destroy(m_document.scope().scriptObjectFor(file->menuAction()));
    QTRY_VERIFY(window->existingMenuBar()->actions().isEmpty());
}

void TestVynMenu::mouseChoiceOnBarAndMenu()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QMenuBar* bar = window->existingMenuBar();
    VynMenuBarFacade* barFacade = barOf(window.get());
    auto* fileFacade = qobject_cast<VynMenuFacade*>(barFacade->addMenu(QStringLiteral("File")));
    QObject* open = fileFacade->addAction(QStringLiteral("Open"), 3);
    QObject* help = barFacade->addAction(QStringLiteral("Help"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy triggered(barFacade, &VynMenuBarFacade::triggered);

    QMenu* file = nativeOf<QMenu>(fileFacade);
    QMenu* popup = openFromBar(bar, file->menuAction());
    QCOMPARE(popup, file);
    clickIn(popup, popup->actionGeometry(nativeOf<QAction>(open)));
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QObject*>(), open);

    clickIn(bar, bar->actionGeometry(nativeOf<QAction>(help)));
    QTRY_COMPARE(triggered.count(), 2);
    QCOMPARE(triggered.at(1).at(0).value<QObject*>(), help);
}

void TestVynMenu::keyboardChoiceTwoLevelsDown()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    VynMenuBarFacade* barFacade = barOf(window.get());
    auto* file = qobject_cast<VynMenuFacade*>(barFacade->addMenu(QStringLiteral("File")));
    file->addAction(QStringLiteral("Open"));
    file->addSeparator();
    auto* recent = qobject_cast<VynMenuFacade*>(file->addMenu(QStringLiteral("Recent")));
    auto* older = qobject_cast<VynMenuFacade*>(recent->addMenu(QStringLiteral("Older")));
    QObject* deep = older->addAction(QStringLiteral("Deep"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy triggered(barFacade, &VynMenuBarFacade::triggered);

    QMenu* fileMenu = nativeOf<QMenu>(file);
    QCOMPARE(openFromBar(window->existingMenuBar(), fileMenu->menuAction()), fileMenu);
    QTest::keyClick(activePopup(), Qt::Key_Down);   // Open
    QTest::keyClick(activePopup(), Qt::Key_Down);   // over the separator to Recent
    QTest::keyClick(activePopup(), Qt::Key_Right);  // Recent opens with Older selected
    QTRY_COMPARE(activePopup(), nativeOf<QMenu>(recent));
    QTest::keyClick(activePopup(), Qt::Key_Right);  // Older opens with Deep selected
    QTRY_COMPARE(activePopup(), nativeOf<QMenu>(older));
    QTest::keyClick(activePopup(), Qt::Key_Return);
    QTRY_COMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QObject*>(), deep);
}

// Menus and actions that a document added go when it goes, at once for the user (and their
// shortcuts with them), deleted under the lifetime rule; what another document added stays.
void TestVynMenu::whatADocumentMadeGoesWithIt()
{
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QMenuBar* bar = window->existingMenuBar();
    auto* going = new VynTestScope(m_document.window());
    auto* goingBar = going->facadeOf<VynMenuBarFacade>(bar);
    auto* goingFile = qobject_cast<VynMenuFacade*>(goingBar->addMenu(QStringLiteral("File")));
    QPointer<QMenu> file = qobject_cast<QMenu*>(going->scope().nativeOf(goingFile));
    QPointer<QAction> quit = qobject_cast<QAction*>(
        going->scope().nativeOf(goingFile->addAction(QStringLiteral("Quit"), QStringLiteral("Ctrl+Q"))));
    QPointer<QAction> help
        = qobject_cast<QAction*>(going->scope().nativeOf(goingBar->addAction(QStringLiteral("Help"))));

    VynMenuBarFacade* stayingBar = barOf(window.get());
    QPointer<QMenu> view = nativeOf<QMenu>(stayingBar->addMenu(QStringLiteral("View")));
    QCOMPARE(bar->actions(), (QList<QAction*>{file->menuAction(), help, view->menuAction()}));

    delete going;
    QCOMPARE(bar->actions(), QList<QAction*>{view->menuAction()});
    // An action inside a menu that goes leaves the window with that menu.
    QCOMPARE(quit->associatedWidgets(), QList<QWidget*>{file.data()});
    QTRY_VERIFY(file.isNull());
    QVERIFY(quit.isNull());
    QVERIFY(help.isNull());
    QVERIFY(view);
}

void TestVynMenu::pageReceivesTheActionsItAdded()
{
    QTRY_VERIFY_WITH_TIMEOUT(vynTestApp().mainWindow(), 5000);
    VynWindow* window = vynTestApp().mainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(vynEval(window, QStringLiteral("ready === true")).toBool(), 10000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QMenuBar* bar = window->existingMenuBar();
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
    QTRY_COMPARE(vynEval(window, QStringLiteral("choices")).toStringList(), expected);
}

// Each load of the page builds its menus again: after reloads the bar holds the newest page's
// menus only, and their shortcut reaches the newest page's handler.
void TestVynMenu::reloadedPageHasOnlyItsOwnMenus()
{
    VynWindow* window = vynTestApp().mainWindow();
    QVERIFY(window);
    for (int reload = 0; reload < 2; ++reload) {
        VynLoadSpy loaded(*window->page());
        window->page()->reload();
        QVERIFY(loaded.wait());
        QTRY_VERIFY(vynEval(window, QStringLiteral("ready === true")).toBool());
    }
    QMenuBar* bar = window->existingMenuBar();
    QCOMPARE(bar->actions().size(), 2);
    QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("File"));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(vynEval(window, QStringLiteral("choices")).toStringList(),
                 QStringList{QStringLiteral("open")});
}

int main(int argc, char** argv)
{
    // The main window loads a page that builds its menus from script.
    const QString page = QFileInfo(QStringLiteral(__FILE__))
                             .absoluteDir()
                             .filePath(QStringLiteral("data/menus.html"));
    return vynTestMain<TestVynMenu>(argc, argv,
                                    QVariantMap{{QStringLiteral("applicationEntryPoint"),
                                                 QUrl::fromLocalFile(page).toString()}});
}

#include "tst_vynmenu.moc"
