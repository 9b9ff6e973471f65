#include "vynactionfacade.h"
#include "vynapi.h"
#include "vynapiui.h"
#include "vynmenufacade.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <memory>

// The right-click menus of a page, opened as the desktop opens them (a context menu event on the
// page's view) and answered from a timer: the standard edit menu on editable fields and selected
// text whatever allowContextMenu says, the engine's menu elsewhere only where it is allowed, and
// nothing where the page shows a menu of its own.
class TestVynContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void menus_data();
    void menus();
    void popupMenuOfTheDocument();
};

namespace {

QUrl editPage()
{
    return QUrl::fromLocalFile(QFileInfo(QStringLiteral(__FILE__))
                                   .absoluteDir()
                                   .filePath(QStringLiteral("data/edit.html")));
}

// What a shown menu offered: its entries' texts without mnemonics and shortcuts, a "-" before a
// disabled one.
QStringList entriesOf(const QMenu& menu)
{
    QStringList entries;
    const QList<QAction*> actions = menu.actions();
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        entries << (action->isEnabled() ? text : QLatin1Char('-') + text);
    }
    return entries;
}

// Answers the next menu that pops up: notes its entries and chooses `choice` with the keyboard
// (none: closes it).
struct MenuAnswer
{
    explicit MenuAnswer(const QString& choice)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            timer.stop();
            shown = true;
            position = menu->pos();
            entries = entriesOf(*menu);
            const QList<QAction*> actions = menu->actions();
            for (QAction* action : actions) {
                if (!choice.isEmpty() && action->text().remove(QLatin1Char('&')).startsWith(choice)) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        timer.start(20);
    }

    QTimer timer;
    bool shown = false;
    QPoint position;
    QStringList entries;
};

}  // namespace

void TestVynContextMenu::menus_data()
{
    QTest::addColumn<bool>("pageMenu");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    const QPoint field(50, 25);
    const QPoint text(30, 110);
    const QPoint own(30, 170);
    const QString focusField = QStringLiteral(
        "var f = document.getElementById('field'); f.focus(); f.setSelectionRange(5, 5);");
    const QString selectText = QStringLiteral(
        "getSelection().selectAllChildren(document.getElementById('text'));");
    const QStringList fieldEntries{QStringLiteral("-Undo"), QStringLiteral("-Redo"),
                                   QStringLiteral("-Cut"), QStringLiteral("-Copy"),
                                   QStringLiteral("Paste"), QStringLiteral("-Delete"),
                                   QStringLiteral("Select All")};
    const QString fieldSelection = QStringLiteral("f.selectionStart + ':' + f.selectionEnd");

    QTest::newRow("field-without-page-menu-select-all")
        << false << focusField << field << QStringLiteral("Select All") << fieldEntries
        << fieldSelection << QStringLiteral("0:5");
    QTest::newRow("field-with-page-menu-paste")
        << true << focusField << field << QStringLiteral("Paste") << fieldEntries
        << QStringLiteral("f.value") << QStringLiteral("hello pasted");
    QTest::newRow("selected-text-copy")
        << false << selectText << text << QStringLiteral("Copy")
        << QStringList{QStringLiteral("-Undo"), QStringLiteral("-Redo"), QStringLiteral("-Cut"),
                       QStringLiteral("Copy"), QStringLiteral("-Paste"), QStringLiteral("-Delete"),
                       QStringLiteral("Select All")}
        << QStringLiteral("'clipboard'") << QStringLiteral("plain words");
    // Plain text: nothing without the engine's menu; with it, a page without history offers Reload.
    QTest::newRow("plain-text-without-page-menu")
        << false << QString() << text << QString() << QStringList() << QString() << QString();
    QTest::newRow("plain-text-with-page-menu")
        << true << QString() << text << QString() << QStringList{QStringLiteral("Reload")} << QString()
        << QString();
    QTest::newRow("own-menu-of-the-page")
        << true << QString() << own << QString() << QStringList() << QStringLiteral("ownMenus")
        << QStringLiteral("1");
}

void TestVynContextMenu::menus()
{
    if (vynTestApp().engineName() == QLatin1String("webengine"))
        QSKIP("Not met on Qt WebEngine yet: its backend shows the engine's own menu, after the "
              "engine's hit test in the page, and not the runtime's edit menu");
    QFETCH(bool, pageMenu);
    QFETCH(QString, prepare);
    QFETCH(QPoint, position);
    QFETCH(QString, choice);
    QFETCH(QStringList, entries);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    QApplication::clipboard()->setText(QStringLiteral(" pasted"));
    const std::unique_ptr<VynWindow> window(
        vynTestWindow(QVariantMap{{QStringLiteral("allowContextMenu"), pageMenu}}));
    window->resize(400, 300);
    window->show();
    QVERIFY(vynLoad(*window->page(), editPage()));
    vynEval(window.get(), prepare);

    MenuAnswer answer(choice);
    QWidget* view = window->page()->view();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, view->mapToGlobal(position));
    QApplication::sendEvent(view, &event);
    if (entries.isEmpty())
        QTest::qWait(100);
    QCOMPARE(answer.shown, !entries.isEmpty());
    QCOMPARE(answer.entries, entries);
    if (check == QLatin1String("'clipboard'"))
        QCOMPARE(QApplication::clipboard()->text(), expected);
    else if (!check.isEmpty())
        QCOMPARE(vynEval(window.get(), QStringLiteral("var f = document.getElementById('field'); ")
                                           + check)
                     .toString(),
                 expected);
}

// A menu that script made shows where the page asks and hands back the action chosen in it; an
// object that is no menu of the document shows nothing.
void TestVynContextMenu::popupMenuOfTheDocument()
{
    VynTestScope document;
    document.window().show();
    auto* ui = qobject_cast<VynApiUI*>(document.scope().root()->ui());
    QPointer<QObject> menu = ui->createMenu(QStringLiteral("Note"));
    auto* menuFacade = qobject_cast<VynMenuFacade*>(menu);
    QVERIFY(menuFacade);
    menuFacade->addAction(QStringLiteral("Rename"));
    QObject* remove = menuFacade->addAction(QStringLiteral("Delete"));

    MenuAnswer answer(QStringLiteral("Delete"));
    QCOMPARE(ui->popupMenu(menu, 40, 30), remove);
    QCOMPARE(answer.entries, (QStringList{QStringLiteral("Rename"), QStringLiteral("Delete")}));
    QCOMPARE(answer.position, document.window().page()->view()->mapToGlobal(QPoint(40, 30)));

    MenuAnswer cancelled{QString()};
    QCOMPARE(ui->popupMenu(menu, 0, 0), static_cast<QObject*>(nullptr));
    QVERIFY(cancelled.shown);
    QCOMPARE(ui->popupMenu(ui, 0, 0), static_cast<QObject*>(nullptr));

    // The menu goes with its document.
    const QPointer<QMenu> native = qobject_cast<QMenu*>(document.scope().nativeOf(menu));
    document.end();
    QTRY_VERIFY(!native);
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynContextMenu>(argc, argv);
}

#include "tst_vyncontextmenu.moc"
