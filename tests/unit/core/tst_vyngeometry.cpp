/*
 * Pins down the integer arithmetic and the record handling of VynGeometry with fixed inputs and
 * expected values. The tests share no state and can run in any order; most take their rows from a
 * data function and compare one or two results per row. The records are QVariantMaps in which a
 * size may go by long or short key names, so many rows are about which key counts and what a
 * missing or unusable value gives.
 */
#include "vyngeometry.h"

#include <QtTest>

class TestVynGeometry : public QObject
{
    Q_OBJECT

private slots:
    void centeredFramePosition_data();
    void centeredFramePosition();
    void framePositionFor();
    void sizeFromRecord_data();
    void sizeFromRecord();
    void recordPresence_data();
    void recordPresence();
    void recordsCarryBothKeyNames();
    void screenshotBudget_data();
    void screenshotBudget();
};

// Edges are inclusive as in QRect: right is left + width - 1, and the half of the client is (width
// - 1) / 2. For the first row cx = (0 + 1919) / 2 = 959 and hx = 799 / 2 = 399, so x = 560; cy =
// 1079 / 2 = 539 and hy = 599 / 2 = 299, so y = 240. Taking 800 / 2 = 400 as the half would be off
// by one for even sizes.
void TestVynGeometry::centeredFramePosition_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("full-hd-800x600") << QRect(0, 0, 1920, 1080) << QSize(800, 600)
                                     << QPoint(560, 240);
    // cx = (0 + 1365) / 2 = 682, hx = 300 / 2 = 150; cy = (0 + 767) / 2 = 383, hy = 200 / 2 = 100.
    QTest::newRow("odd-screen-odd-client") << QRect(0, 0, 1366, 768) << QSize(301, 201)
                                           << QPoint(532, 283);
    // A second screen to the right and below: cx = (1920 + 3199) / 2 = 2559, cy = (100 + 1123) / 2
    // = 611.
    QTest::newRow("offset-screen") << QRect(1920, 100, 1280, 1024) << QSize(640, 480)
                                   << QPoint(2240, 372);
    // Left of the primary screen the sums are negative and the division truncates toward zero:
    // cx = (-1280 + -1) / 2 = -640 and cy = (-3 + 0) / 2 = -1, where flooring would give -641 and
    // -2.
    QTest::newRow("negative-offset") << QRect(-1280, -3, 1280, 4) << QSize(100, 2)
                                     << QPoint(-689, -1);
    // The result is not held inside the screen: x = 399 - 499 = -100 and y = 299 - 349 = -50, so
    // the client sticks out on both sides.
    QTest::newRow("client-larger-than-screen") << QRect(0, 0, 800, 600) << QSize(1000, 700)
                                               << QPoint(-100, -50);
}

void TestVynGeometry::centeredFramePosition()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, client);
    QFETCH(QPoint, expected);
    QCOMPARE(VynGeometry::centeredFramePosition(screen, client), expected);
}

void TestVynGeometry::framePositionFor()
{
    // A frame with a 4 pixel border and a 20 pixel title bar: the client sits at (+4, +24).
    const QRect frame(100, 100, 408, 328);
    const QRect client(104, 124, 400, 300);
    // The offset of the client within the frame is taken from the wanted position: 10 - 4 = 6 and
    // 30 - 24 = 6. Asking for the place where the client already is must give the present frame
    // position.
    QCOMPARE(VynGeometry::framePositionFor(QPoint(10, 30), frame, client), QPoint(6, 6));
    QCOMPARE(VynGeometry::framePositionFor(client.topLeft(), frame, client), frame.topLeft());
}

// Width and height are looked up separately. The long name is preferred, the short one steps in
// when the long one gives no usable number, and 0 stands for no size found.
void TestVynGeometry::sizeFromRecord_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("long-names") << QVariantMap{{QStringLiteral("width"), 300},
                                               {QStringLiteral("height"), 200}}
                                << 300 << 200;
    QTest::newRow("short-names") << QVariantMap{{QStringLiteral("w"), 300},
                                                {QStringLiteral("h"), 200}}
                                 << 300 << 200;
    QTest::newRow("long-name-wins") << QVariantMap{{QStringLiteral("width"), 300},
                                                   {QStringLiteral("w"), 1},
                                                   {QStringLiteral("height"), 200},
                                                   {QStringLiteral("h"), 2}}
                                    << 300 << 200;
    // A zero under the long name counts as not given, so it does not hide the short name.
    QTest::newRow("long-name-zero-falls-back") << QVariantMap{{QStringLiteral("width"), 0},
                                                              {QStringLiteral("w"), 640},
                                                              {QStringLiteral("height"), 0},
                                                              {QStringLiteral("h"), 480}}
                                               << 640 << 480;
    // Neither the word nor the list converts to an int, which has the same effect as a missing
    // key.
    QTest::newRow("long-name-not-a-number-falls-back")
        << QVariantMap{{QStringLiteral("width"), QStringLiteral("wide")},
                       {QStringLiteral("w"), 640},
                       {QStringLiteral("height"), QVariantList()},
                       {QStringLiteral("h"), 480}}
        << 640 << 480;
    // Besides the doubles, this row mixes the names: width is found under the long one and height
    // under the short one.
    QTest::newRow("script-doubles")
        << QVariantMap{{QStringLiteral("width"), 300.0}, {QStringLiteral("h"), 200.0}} << 300
        << 200;
    QTest::newRow("strings-of-digits")
        << QVariantMap{{QStringLiteral("width"), QStringLiteral("300")},
                       {QStringLiteral("height"), QStringLiteral("200")}}
        << 300 << 200;
    QTest::newRow("width-alone") << QVariantMap{{QStringLiteral("width"), 300}} << 300 << 0;
    QTest::newRow("empty") << QVariantMap() << 0 << 0;
}

void TestVynGeometry::sizeFromRecord()
{
    QFETCH(QVariantMap, record);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(VynGeometry::widthFrom(record), width);
    QCOMPARE(VynGeometry::heightFrom(record), height);
}

// A size needs both dimensions, under either name each, and a position needs both x and y; half of
// a pair counts as absent.
void TestVynGeometry::recordPresence_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<bool>("hasSize");
    QTest::addColumn<bool>("hasPosition");

    QTest::newRow("empty") << QVariantMap() << false << false;
    QTest::newRow("w-and-height") << QVariantMap{{QStringLiteral("w"), 640},
                                                 {QStringLiteral("height"), 480}}
                                  << true << false;
    QTest::newRow("width-and-h") << QVariantMap{{QStringLiteral("width"), 640},
                                                {QStringLiteral("h"), 480}}
                                 << true << false;
    QTest::newRow("width-alone") << QVariantMap{{QStringLiteral("width"), 640}} << false << false;
    QTest::newRow("h-alone") << QVariantMap{{QStringLiteral("h"), 480}} << false << false;
    QTest::newRow("x-alone") << QVariantMap{{QStringLiteral("x"), 10}} << false << false;
    // The y of 0 is a real coordinate, so presence depends on the key and not on the value, unlike
    // the zero width that widthFrom passes over.
    QTest::newRow("x-and-y") << QVariantMap{{QStringLiteral("x"), 10}, {QStringLiteral("y"), 0}}
                             << false << true;
}

void TestVynGeometry::recordPresence()
{
    QFETCH(QVariantMap, record);
    QFETCH(bool, hasSize);
    QFETCH(bool, hasPosition);
    QCOMPARE(VynGeometry::hasSize(record), hasSize);
    QCOMPARE(VynGeometry::hasPosition(record), hasPosition);
}

void TestVynGeometry::recordsCarryBothKeyNames()
{
    // Each dimension is written under both names, so a reader of either finds it. The screen size
    // record below has the long names only.
    const QVariantMap geometry = VynGeometry::geometryRecord(QRect(10, 20, 800, 600));
    const QVariantMap expected{{QStringLiteral("x"), 10},  {QStringLiteral("y"), 20},
                               {QStringLiteral("w"), 800}, {QStringLiteral("width"), 800},
                               {QStringLiteral("h"), 600}, {QStringLiteral("height"), 600}};
    QCOMPARE(geometry, expected);
    QCOMPARE(VynGeometry::screenSizeRecord(QSize(1920, 1080)),
             (QVariantMap{{QStringLiteral("width"), 1920}, {QStringLiteral("height"), 1080}}));
    // The digits in the string are converted, and the missing y becomes 0, although hasPosition
    // would be false for such a record.
    QCOMPARE(VynGeometry::positionFrom(QVariantMap{{QStringLiteral("x"), QStringLiteral("7")}}),
             QPoint(7, 0));
}

// The budget is 8192 * 8192 = 67108864 pixels, itself still allowed; one more row makes 67117056.
// The product needs more than 32 bits: 65536 * 65536 is 2^32, which would wrap to 0 and seem to
// fit, and 1280 * 3000000 = 3840000000 would turn negative.
void TestVynGeometry::screenshotBudget_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("a window") << QSize(1280, 800) << true;
    QTest::newRow("8192 x 8192, the whole budget") << QSize(8192, 8192) << true;
    QTest::newRow("one row more") << QSize(8192, 8193) << false;
    QTest::newRow("a tall page") << QSize(1280, 3000000) << false;
    QTest::newRow("beyond what an int holds") << QSize(65536, 65536) << false;
    QTest::newRow("empty") << QSize(0, 0) << true;
    // The product is -100 and thus below the budget, so a negative side has to be refused on its
    // own account, while the empty size above fits.
    QTest::newRow("invalid") << QSize(-1, 100) << false;
}

void TestVynGeometry::screenshotBudget()
{
    QFETCH(QSize, size);
    // QTEST fetches the fits column itself, so that column needs no QFETCH.
    QTEST(VynGeometry::fitsScreenshotBudget(size), "fits");
}

// No application object is created, so code tested here must not depend on an event loop or a
// screen.
QTEST_APPLESS_MAIN(TestVynGeometry)
#include "tst_vyngeometry.moc"
