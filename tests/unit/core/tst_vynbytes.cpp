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
    void utf8_data();
    void utf8();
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
    // Typed arrays of other elements than bytes (Int16Array, Float64Array, ...) come as their
    // elements alone.
    QTest::newRow("typed array of numbers")
        << QVariantMap{{QStringLiteral("0"), 72}, {QStringLiteral("1"), 105.0}}
        << std::optional<QByteArray>("Hi");
    QTest::newRow("elements without a length, one missing")
        << QVariantMap{{QStringLiteral("0"), 1}, {QStringLiteral("3"), 258}}
        << std::optional<QByteArray>({"\1\0\0\2", 4});
    QTest::newRow("an object without elements") << QVariantMap{{QStringLiteral("a"), 1}}
                                                << std::optional<QByteArray>("");
}

void TstVynBytes::utf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximumSize");
    QTest::addColumn<int>("pieceLength");
    QTest::addColumn<bool>("converted");

    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    const QString mixed = QStringLiteral("a\u00e9\u20ac") + pair + QStringLiteral("z");  // 11 bytes
    QTest::newRow("in one piece") << mixed << 11 << 100 << true;
    QTest::newRow("one piece, a byte too long") << mixed << 10 << 100 << false;
    QTest::newRow("in pieces, a pair across a boundary") << mixed << 11 << 4 << true;
    QTest::newRow("in pieces of one unit") << mixed << 11 << 1 << true;
    QTest::newRow("in pieces, a byte too long") << mixed << 10 << 2 << false;
    QTest::newRow("an unpaired surrogate, as the toolkit converts it")
        << QString(QChar(0xD800)) + QStringLiteral("ab") << 100 << 1 << true;
    QTest::newRow("empty") << QString() << 0 << 1 << true;
}

void TstVynBytes::utf8()
{
    QFETCH(QString, text);
    QFETCH(int, maximumSize);
    QFETCH(int, pieceLength);
    QFETCH(bool, converted);
    const std::optional<QByteArray> bytes = VynBytes::utf8Of(text, maximumSize, pieceLength);
    QCOMPARE(bytes.has_value(), converted);
    if (converted)
        QCOMPARE(*bytes, text.toUtf8());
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
