/*
 * Checks how a saved window is placed on the screens present, how its record is read from JSON,
 * and how records are kept by name in a file. The first two parts are driven by tables: a _data
 * slot fills rows and the test slot of the same name runs once per row. The last part works on a
 * real file in a temporary folder, and its steps depend on each other, since each save or load
 * sees what the earlier steps left there.
 */
#include "vynsavedwindow.h"
#include "vynwindowstates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestVynSavedWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name, so renaming a test without its _data partner leaves it
    // without rows.
    void placedOnScreens_data();
    void placedOnScreens();
    void records_data();
    void records();
    void statesByName();
};

// addColumn and QFETCH identify a column by its meta-type, so the list of screens has to be a type
// Qt can store in a QVariant.
Q_DECLARE_METATYPE(QList<QRect>)

void TestVynSavedWindow::placedOnScreens_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<QRect>("placed");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    QTest::newRow("on-the-primary") << QRect(100, 100, 800, 600) << QList<QRect>{left} << 0
                                    << QRect(100, 100, 800, 600);
    // The part still on the screen is 120 by 80 pixels (1920 - 1800 and 1080 - 1000), which is
    // enough to leave the window where it was.
    QTest::newRow("partly-off-but-reachable") << QRect(1800, 1000, 800, 600) << QList<QRect>{left}
                                              << 0 << QRect(1800, 1000, 800, 600);
    QTest::newRow("on-the-second-screen") << QRect(2000, 50, 800, 600) << QList<QRect>{left, right}
                                          << 1 << QRect(2000, 50, 800, 600);
    // Screen 1 no longer exists, so the window is centred on the one that is left: (1920 - 800) /
    // 2 = 560 and (1080 - 600) / 2 = 240.
    QTest::newRow("second-screen-gone")
        << QRect(2000, 50, 800, 600) << QList<QRect>{left} << 1 << QRect(560, 240, 800, 600);
    // Just 20 by 10 pixels would show here, so the window is centred instead of kept.
    QTest::newRow("too-little-left-on-screen")
        << QRect(1900, 1070, 800, 600) << QList<QRect>{left} << 0 << QRect(560, 240, 800, 600);
    // Centring is relative to the preferred screen's own origin: 1920 + (1280 - 400) / 2 = 2360
    // and (1024 - 300) / 2 = 362.
    QTest::newRow("far-away-moved-to-its-screen")
        << QRect(-50000, 90000, 400, 300) << QList<QRect>{left, right} << 1
        << QRect(2360, 362, 400, 300);
    QTest::newRow("larger-than-the-screen-shrinks")
        << QRect(5000, 5000, 3000, 2000) << QList<QRect>{left} << 0 << QRect(0, 0, 1920, 1080);
    // This window shows no more than 20 pixels of width, like the rejected one above, yet stays:
    // being wholly visible has to count for windows smaller than the required visible part.
    QTest::newRow("small-window-wholly-on-screen")
        << QRect(10, 10, 20, 20) << QList<QRect>{left} << 0 << QRect(10, 10, 20, 20);
}

void TestVynSavedWindow::placedOnScreens()
{
    QFETCH(QRect, saved);
    QFETCH(QList<QRect>, screens);
    QFETCH(int, preferred);
    QFETCH(QRect, placed);
    QCOMPARE(VynSavedWindow::placedOnScreens(saved, screens, preferred), placed);
}

void TestVynSavedWindow::records_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("read");

    QTest::newRow("whole") << QByteArray(R"({"x":-10,"y":20,"width":300,"height":200,"state":"maximized","screen":"HDMI-1"})") << true;
    QTest::newRow("no-size") << QByteArray(R"({"x":1,"y":2,"state":""})") << false;
    QTest::newRow("minimized-is-not-kept") << QByteArray(R"({"width":3,"height":4,"state":"minimized"})") << false;
    QTest::newRow("not-numbers") << QByteArray(R"({"width":"wide","height":4})") << false;
}

void TestVynSavedWindow::records()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, read);
    const std::optional<VynSavedWindow> window =
        VynSavedWindow::fromJson(QJsonDocument::fromJson(json).object());
    // A mismatch leaves the function here, so the dereference below is reached only with a value
    // present.
    QCOMPARE(window.has_value(), read);
    if (read)
        QCOMPARE(QJsonDocument(window->toJson()).toJson(QJsonDocument::Compact),
                 QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact));
}

void TestVynSavedWindow::statesByName()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("windows.json"));
    const VynWindowStates states(path);
    // The file does not exist yet, and loading from it reports no record.
    QVERIFY(!states.load(QStringLiteral("main")));

    QVERIFY(states.save(QStringLiteral("main"), {QRect(1, 2, 300, 400), QString(), QStringLiteral("A")}));
    QVERIFY(states.save(QStringLiteral("tool"), {QRect(5, 6, 70, 80), QStringLiteral("fullscreen"), QString()}));
    // Saving under a name already used replaces that record and must leave "tool" as it was, which
    // the loads below confirm.
    QVERIFY(states.save(QStringLiteral("main"), {QRect(9, 9, 90, 90), QStringLiteral("maximized"), QString()}));
    QCOMPARE(states.load(QStringLiteral("main"))->geometry, QRect(9, 9, 90, 90));
    QCOMPARE(states.load(QStringLiteral("main"))->state, QStringLiteral("maximized"));
    QCOMPARE(states.load(QStringLiteral("tool"))->geometry, QRect(5, 6, 70, 80));

    // A damaged file holds nothing, and the next save starts it afresh.
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{\"main\": [");
    // Closing flushes the broken text to disk before load() reads the file by its path.
    damaged.close();
    QVERIFY(!states.load(QStringLiteral("main")));
    QVERIFY(states.save(QStringLiteral("tool"), {QRect(5, 6, 70, 80), QString(), QString()}));
    QVERIFY(states.load(QStringLiteral("tool")));

    // By now windows.json is a regular file, so no path below it can be created and save() has to
    // report failure.
    QVERIFY(!VynWindowStates(folder.filePath(QStringLiteral("windows.json/inside")))
                 .save(QStringLiteral("main"), {QRect(1, 2, 3, 4), QString(), QString()}));
}

QTEST_GUILESS_MAIN(TestVynSavedWindow)
#include "tst_vynsavedwindow.moc"
