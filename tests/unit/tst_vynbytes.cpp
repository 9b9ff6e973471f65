#include "vynbytes.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TstVynBytes : public QObject
{
    Q_OBJECT

private slots:
    void arrayLike_data();
    void arrayLike();
};

void TstVynBytes::arrayLike_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<std::optional<QByteArray>>("bytes");
    const int longest = VynBytes::maximumArrayLikeLength;

    QTest::newRow("entries in order") << QVariantMap{{"length", 2}, {"0", 72}, {"1", 105}}
                                      << std::optional<QByteArray>("Hi");
    QTest::newRow("absent entries and those beyond the length")
        << QVariantMap{{"length", 3}, {"2", 353}, {"3", 1}} << std::optional<QByteArray>({"\0\0a", 3});
    QTest::newRow("keys that are no decimal index are ignored")
        << QVariantMap{{"length", 2}, {"01", 1}, {"-1", 2}, {"+1", 3}, {"1.0", 4}, {" 1", 5}}
        << std::optional<QByteArray>({"\0\0", 2});
    QTest::newRow("length as text") << QVariantMap{{"length", "2"}, {"1", 66}}
                                    << std::optional<QByteArray>({"\0B", 2});
    QTest::newRow("negative length") << QVariantMap{{"length", -5}, {"0", 1}}
                                     << std::optional<QByteArray>("");
    QTest::newRow("length that is not a number") << QVariantMap{{"length", qQNaN()}, {"0", 1}}
                                                 << std::optional<QByteArray>("");
    QTest::newRow("sparse, a million long")
        << QVariantMap{{"length", 1e6}, {"999999", 7}}
        << std::optional<QByteArray>(QByteArray(999999, '\0') + '\7');
    QTest::newRow("two thousand million long") << QVariantMap{{"length", 2e9}, {"0", 1}}
                                               << std::optional<QByteArray>();
    QTest::newRow("one past the longest") << QVariantMap{{"length", longest + 1}}
                                          << std::optional<QByteArray>();
    // An integer conversion would wrap these two around to 5.
    QTest::newRow("2^32 + 5 long") << QVariantMap{{"length", 4294967301.0}, {"0", 1}}
                                   << std::optional<QByteArray>();
    QTest::newRow("minus 2^32 + 5 long") << QVariantMap{{"length", -4294967291.0}, {"0", 1}}
                                         << std::optional<QByteArray>("");
    // Bytes that are no number as a whole but whose digits before the zero bytes are.
    QTest::newRow("length as bytes with zero bytes after the digits")
        << QVariantMap{{"length", QByteArray("55500700136270\0\0", 16)}} << std::optional<QByteArray>();
    QTest::newRow("infinitely long") << QVariantMap{{"length", qInf()}}
                                     << std::optional<QByteArray>();
}

void TstVynBytes::arrayLike()
{
    QFETCH(QVariantMap, map);
    QFETCH(std::optional<QByteArray>, bytes);
    const std::optional<QByteArray> converted = VynBytes::fromScriptValue(map);
    QCOMPARE(converted.has_value(), bytes.has_value());
    if (bytes)
        QCOMPARE(*converted, *bytes);
}

QTEST_APPLESS_MAIN(TstVynBytes)
#include "tst_vynbytes.moc"
