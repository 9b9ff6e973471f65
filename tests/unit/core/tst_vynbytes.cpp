#include "vynbytes.h"

#include <QDateTime>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(VynBytes::Problem)

class TstVynBytes : public QObject
{
    Q_OBJECT

private slots:
    void arrayLike_data();
    void arrayLike();
    void forms_data();
    void forms();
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
    // An object without a length is no array-like object, whatever keys it has: typed arrays of
    // wider elements come as their elements alone, whose width is not told.
    QTest::newRow("elements without a length")
        << QVariantMap{{QStringLiteral("0"), 72}, {QStringLiteral("1"), 105.0}}
        << std::optional<QByteArray>();
    QTest::newRow("an object without elements") << QVariantMap{{QStringLiteral("a"), 1}}
                                                << std::optional<QByteArray>();
    QTest::newRow("an empty object, as an ArrayBuffer comes on its own") << QVariantMap()
                                                                        << std::optional<QByteArray>();
}

// Every form a value can reach native code in, and the bytes it gives in byte mode and where text
// is wanted.
void TstVynBytes::forms_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("textOrBytes");
    QTest::addColumn<VynBytes::Problem>("problem");
    const QByteArray none;
    const auto viewOf = [](const QByteArray& bytes, const QVariantMap& elements = {}) {
        QVariantMap map = elements;
        map.insert(VynBytes::viewBytesKey, bytes);
        return QVariant(map);
    };
    using Problem = VynBytes::Problem;

    QTest::newRow("bytes") << QVariant(QByteArray("\0\xff", 2)) << QByteArray("\0\xff", 2)
                           << QByteArray("\0\xff", 2) << Problem::None;
    QTest::newRow("the bytes of an ArrayBuffer or DataView")
        << viewOf(QByteArray("\1\2\3")) << QByteArray("\1\2\3") << QByteArray("\1\2\3")
        << Problem::None;
    QTest::newRow("the bytes of a typed array win over its elements")
        << viewOf(QByteArray("\x34\x12"), {{QStringLiteral("0"), 0x1234}})
        << QByteArray("\x34\x12") << QByteArray("\x34\x12") << Problem::None;
    QTest::newRow("the bytes key holding no bytes is no view")
        << QVariant(QVariantMap{{VynBytes::viewBytesKey, QStringLiteral("ab")}}) << none << none
        << Problem::NoByteForm;
    QTest::newRow("a list") << QVariant(QVariantList{72, 105, 353}) << QByteArray("Hia")
                            << QByteArray("Hia") << Problem::None;
    QTest::newRow("a string: Latin-1 bytes, UTF-8 text")
        << QVariant(QStringLiteral("\u00e9")) << QByteArray("\xe9") << QByteArray("\xc3\xa9")
        << Problem::None;
    QTest::newRow("a number") << QVariant(42.0) << QByteArray("42") << QByteArray("42")
                              << Problem::None;
    QTest::newRow("a boolean") << QVariant(true) << QByteArray("true") << QByteArray("true")
                               << Problem::None;
    QTest::newRow("no value") << QVariant() << QByteArray("") << QByteArray("") << Problem::None;
    QTest::newRow("a Date") << QVariant(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) << none << none
                            << Problem::NoByteForm;
    QTest::newRow("a plain object") << QVariant(QVariantMap{{QStringLiteral("a"), 1}}) << none
                                    << none << Problem::NoByteForm;
    QTest::newRow("an array-like object too long")
        << QVariant(QVariantMap{{QStringLiteral("length"), 1e12}}) << none << none
        << Problem::ArrayLikeTooLong;
}

void TstVynBytes::forms()
{
    QFETCH(QVariant, data);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, textOrBytes);
    QFETCH(VynBytes::Problem, problem);
    const VynBytes::Conversion asBytes = VynBytes::fromScriptValue(data);
    QCOMPARE(asBytes.problem, problem);
    QCOMPARE(asBytes.bytes, bytes);
    const VynBytes::Conversion asText = VynBytes::textOrBytes(data);
    QCOMPARE(asText.problem, problem);
    QCOMPARE(asText.bytes, textOrBytes);
    if (!asBytes.ok())
        QVERIFY(!VynBytes::explanation(problem).isEmpty());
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
    const VynBytes::Conversion converted = VynBytes::fromScriptValue(map);
    QCOMPARE(converted.ok(), bytes.has_value());
    if (bytes)
        QCOMPARE(converted.bytes, *bytes);
}

QTEST_APPLESS_MAIN(TstVynBytes)
#include "tst_vynbytes.moc"
