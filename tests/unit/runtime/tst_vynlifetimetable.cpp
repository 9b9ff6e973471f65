// The lifetime table: rows of tests/e2e/pages/lifetime.js, each run in a process of its own, must
// end with the exit code the page decides, never with a crash; the rows about the end of the run
// twenty times in a row.
//   tst_vynlifetimetable [QtTest options]   runs the table
//   tst_vynlifetimetable --row NAME         runs one row in the application (what the table starts)
// In a row the test drives what page script cannot do itself when the page logs "driver: VERB
// [TITLE]": it presses a window's shortcut, chooses or triggers its first menu entry, or cancels
// the next dialog.
#include "vynapp.h"
#include "vynwindow.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cstdio>

namespace {

VynWindow* windowTitled(const QString& title)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        auto* window = qobject_cast<VynWindow*>(widget);
        if (window && window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

void clickOn(QWidget* widget, const QRect& area)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, area.center());
}

QAction* firstEntry(VynWindow* window)
{
    const QMenuBar* bar = window->existingMenuBar();
    const QAction* menuEntry = bar ? bar->actions().value(0) : nullptr;
    return menuEntry && menuEntry->menu() ? menuEntry->menu()->actions().value(0) : nullptr;
}

// The first entry of the first menu of `target`: through its shortcut Ctrl+K or the mouse.
void chooseEntry(VynWindow* target, bool byShortcut)
{
    if (!QTest::qWaitForWindowExposed(target)) {
        std::fprintf(stderr, "driver: the window is not shown\n");
        return;
    }
    if (byShortcut) {
        target->activateWindow();
        if (!QTest::qWaitForWindowActive(target))
            std::fprintf(stderr, "driver: the target window did not become active\n");
        QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
        return;
    }
    QMenuBar* bar = target->existingMenuBar();
    clickOn(bar, bar->actionGeometry(bar->actions().value(0)));
    auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    if (!QTest::qWaitFor([&] { return popup() && popup()->isVisible(); })) {
        std::fprintf(stderr, "driver: the menu did not open\n");
        return;
    }
    QMenu* menu = popup();
    clickOn(menu, menu->actionGeometry(menu->actions().value(0)));
}

// Cancels the next modal dialog as soon as there is one.
void cancelDialog()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            dialog->reject();
        }
    });
    timer->start(10);
}

void obey(const QString& request)
{
    const QString verb = request.section(QLatin1Char(' '), 0, 0);
    if (verb == QLatin1String("answer")) {
        cancelDialog();
        return;
    }
    VynWindow* window = windowTitled(request.section(QLatin1Char(' '), 1));
    QAction* entry = window ? firstEntry(window) : nullptr;
    if (!entry)
        std::fprintf(stderr, "driver: no window with a menu entry for %s\n", qPrintable(request));
    else if (verb == QLatin1String("press") || verb == QLatin1String("choose"))
        chooseEntry(window, verb == QLatin1String("press"));
    else if (verb == QLatin1String("trigger"))
        entry->trigger();
    else
        std::fprintf(stderr, "driver: unknown request %s\n", qPrintable(request));
}

// Page lines go to stderr; requests to the driver are carried out once the call that logged them
// has returned.
void forwardAndObey(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    static const QString request = QStringLiteral("driver: ");
    if (!message.startsWith(request))
        return;
    const QString verb = message.mid(request.size());
    QMetaObject::invokeMethod(QCoreApplication::instance(), [verb] { obey(verb); },
                              Qt::QueuedConnection);
}

int runRow(int& argc, char** argv, const QString& row)
{
    qInstallMessageHandler(forwardAndObey);
    const QVariantMap settings{{QStringLiteral("applicationEntryPoint"),
                                QUrl::fromLocalFile(QStringLiteral(VYN_LIFETIME_PAGE)).toString()},
                               {QStringLiteral("title"), QStringLiteral("lifetime")},
                               {QStringLiteral("arguments"), QStringList{row}}};
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, settings, VynBundleKey());
    return app.run();
}

struct RowRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output;
};

RowRun runInOwnProcess(const QString& row)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--row"), row});
    RowRun run;
    run.finished = child.waitForFinished(60000);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.status = child.exitStatus();
    run.exitCode = child.exitCode();
    run.output = child.readAll();
    return run;
}

QString describe(const RowRun& run)
{
    const QString outcome = !run.finished ? QStringLiteral("did not finish within a minute")
                            : run.status == QProcess::CrashExit
                                ? QStringLiteral("crashed")
                                : QStringLiteral("exited with %1").arg(run.exitCode);
    return outcome + QStringLiteral("; its output:\n") + QString::fromLocal8Bit(run.output);
}

}  // namespace

class TestVynLifetimeTable : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void endOfRunRows_data();
    void endOfRunRows();

private:
    static void verifyRow(const QString& row, int expected);
};

void TestVynLifetimeTable::verifyRow(const QString& row, int expected)
{
    const RowRun run = runInOwnProcess(row);
    const bool asExpected =
        run.finished && run.status == QProcess::NormalExit && run.exitCode == expected;
    QVERIFY2(asExpected, qPrintable(row + QStringLiteral(": ") + describe(run)));
}

void TestVynLifetimeTable::table_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("exitCode");
    for (const char* path : {"shortcut", "trigger", "popup"}) {
        for (const char* action :
             {"destroy-action", "clear-menu", "destroy-menu", "destroy-bar", "destroy-window"}) {
            const QString row = QStringLiteral("menu-%1-%2").arg(QLatin1String(path),
                                                                 QLatin1String(action));
            QTest::newRow(qPrintable(row)) << row << 0;
        }
    }
    for (const char* row : {"eval-main-destroys-child", "eval-child-destroys-main",
                            "reload-then-trigger", "reload-frame-then-trigger",
                            "destroyed-page-then-trigger", "application-delete-later",
                            "destroyed-service-comes-back"})
        QTest::newRow(row) << QString::fromLatin1(row) << 0;
    for (const char* kind : {"open", "open-several", "save", "directory"}) {
        for (const char* how : {"close", "destroy"}) {
            const QString row =
                QStringLiteral("dialog-%1-%2").arg(QLatin1String(kind), QLatin1String(how));
            QTest::newRow(qPrintable(row)) << row << 0;
        }
    }
}

void TestVynLifetimeTable::table()
{
    QFETCH(QString, row);
    QFETCH(int, exitCode);
    verifyRow(row, exitCode);
}

void TestVynLifetimeTable::endOfRunRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("exit-with-destroyed-handlers") << "exit-with-destroyed-handlers" << 0;
    QTest::newRow("exit-after-main-closed") << "exit-after-main-closed" << 0;
    QTest::newRow("exit-under-dialog") << "exit-under-dialog" << 3;
}

// What goes wrong at the end of a run may depend on the order in which the engine collects
// garbage, so one good run proves little.
void TestVynLifetimeTable::endOfRunRows()
{
    QFETCH(QString, row);
    QFETCH(int, exitCode);
    for (int i = 0; i < 20; ++i)
        verifyRow(row, exitCode);
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--row") == 0)
        return runRow(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestVynLifetimeTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynlifetimetable.moc"
