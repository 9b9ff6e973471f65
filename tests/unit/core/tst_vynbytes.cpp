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

    QTest::newRow("entries in order") << QVariantMap{{QStringLiteral("length"), 2},
                                                     {QStringLiteral("0"), 72},
                                                     {QStringLiteral("1"), 105}}
                                      << std::optional<QByteArray>("Hi");
    QTest::newRow("absent entries and those beyond the length")
        << QVariantMap{{QStringLiteral("length"), 3},
                       {QStringLiteral("2"), 353},
                       {QStringLiteral("3"), 1}}
        << std::optional<QByteArray>({"\0\0a", 3});
    QTest::newRow("keys that are no decimal index are ignored")
        << QVariantMap{{QStringLiteral("length"), 2}, {QStringLiteral("01"), 1},
                       {QStringLiteral("-1"), 2},     {QStringLiteral("+1"), 3},
                       {QStringLiteral("1.0"), 4},    {QStringLiteral(" 1"), 5}}
        << std::optional<QByteArray>({"\0\0", 2});
    QTest::newRow("length as text")
        << QVariantMap{{QStringLiteral("length"), QStringLiteral("2")}, {QStringLiteral("1"), 66}}
        << std::optional<QByteArray>({"\0B", 2});
    QTest::newRow("negative length")
        << QVariantMap{{QStringLiteral("length"), -5}, {QStringLiteral("0"), 1}}
        << std::optional<QByteArray>("");
    QTest::newRow("length that is not a number")
        << QVariantMap{{QStringLiteral("length"), qQNaN()}, {QStringLiteral("0"), 1}}
        << std::optional<QByteArray>("");
    QTest::newRow("sparse, a million long")
        << QVariantMap{{QStringLiteral("length"), 1e6}, {QStringLiteral("999999"), 7}}
        << std::optional<QByteArray>(QByteArray(999999, '\0') + '\7');
    QTest::newRow("two thousand million long")
        << QVariantMap{{QStringLiteral("length"), 2e9}, {QStringLiteral("0"), 1}}
        << std::optional<QByteArray>();
    QTest::newRow("one past the longest") << QVariantMap{{QStringLiteral("length"), longest + 1}}
                                          << std::optional<QByteArray>();
    // An integer conversion would wrap these two around to 5.
    QTest::newRow("2^32 + 5 long")
        << QVariantMap{{QStringLiteral("length"), 4294967301.0}, {QStringLiteral("0"), 1}}
        << std::optional<QByteArray>();
    QTest::newRow("minus 2^32 + 5 long")
        << QVariantMap{{QStringLiteral("length"), -4294967291.0}, {QStringLiteral("0"), 1}}
        << std::optional<QByteArray>("");
    // Bytes that are no number as a whole but whose digits before the zero bytes are.
    QTest::newRow("length as bytes with zero bytes after the digits")
        << QVariantMap{{QStringLiteral("length"), QByteArray("55500700136270\0\0", 16)}}
        << std::optional<QByteArray>();
    QTest::newRow("infinitely long") << QVariantMap{{QStringLiteral("length"), qInf()}}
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
