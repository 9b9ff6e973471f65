/*
 * Checks the mapping between file names as bytes and as QString text, in which each byte that
 * cannot be kept as UTF-8 becomes an escape character and two hexadecimal digits. fromBytes and
 * toBytes are tried against each other on chosen names and then on every name of one or two bytes,
 * and toBytes has to give nothing for text that can name no file. The later tests use such text
 * with exists and with file URLs. The last one takes Qt resource paths through reading, listing,
 * hashing, writing and deleting.
 */
#include "vynfilename.h"

#include "vyndeletion.h"
#include "vyndigest.h"
#include "vyndirectorylisting.h"
#include "vynfilecontents.h"
#include "vynfilewriter.h"

#include <QResource>

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The escape for each byte written in `hex`, two digits a byte.
QString escaped(const char* hex)
{
    QString text;
    // Takes two digits at a time and puts an escape before each pair, so "c0af" gives two escapes.
    // The first digit is tested before the second, so the loop does not read beyond the end of the
    // string; a single digit left over is dropped.
    for (const char* digits = hex; digits[0] && digits[1]; digits += 2)
        text += QString(QChar(VynFileName::escape)) + QLatin1String(digits, 2);
    return text;
}

QString latin1(const char* text)
{
    return QLatin1String(text);
}

}  // namespace

class TstVynFileName : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void everyTwoBytesRoundTrip();
    void textThatNamesNothing_data();
    void textThatNamesNothing();
    void escapeWithoutDigitsIsItself_data();
    void escapeWithoutDigitsIsItself();
    void exists();
    void fileUrls_data();
    void fileUrls();
    void filesOfTheBundlesAreReadOnly();
};

void TstVynFileName::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("notes.txt") << "notes.txt";
    QTest::newRow("two- and three-byte UTF-8")
        << QByteArray("h\xc3\xa9\xe2\x82\xac") << QStringLiteral("h\u00e9\u20ac");
    QTest::newRow("four-byte UTF-8 as a surrogate pair")
        << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("\xf0\x9f\x98\x80");
    // The literal is split because a hexadecimal escape takes all the digits that follow: "\xffb"
    // would be read as one number.
    QTest::newRow("a byte that is no UTF-8")
        << QByteArray("a\xff" "b") << latin1("a") + escaped("ff") + latin1("b");
    QTest::newRow("Latin-1 text") << QByteArray("caf\xe9") << latin1("caf") + escaped("e9");
    QTest::newRow("stray continuation byte") << QByteArray("\x80") << escaped("80");
    // A lenient decoder would read C0 AF as '/' (0x2F), a separator the name does not hold. Both
    // bytes are escaped instead.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << escaped("c0af");
    // Decoded leniently these bytes would be U+D800, half of a surrogate pair, which no valid
    // UTF-8 holds.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << escaped("eda080");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << escaped("f4908080");
    QTest::newRow("sequence cut short") << QByteArray("\xe2\x82") << escaped("e282");
    QTest::newRow("sequence cut short before ASCII")
        << QByteArray("\xe2x") << escaped("e2") + latin1("x");
    // The escape character is U+FFFD itself. A name that really holds it has its three bytes
    // escaped, so in text made by fromBytes the character stands for nothing but an escape.
    QTest::newRow("U+FFFD the name holds") << QByteArray("\xef\xbf\xbd") << escaped("efbfbd");
    // Were the character kept as it is, this name and the single byte FF would both become U+FFFD
    // followed by "ff".
    QTest::newRow("U+FFFD and hexadecimal digits the name holds")
        << QByteArray("\xef\xbf\xbd" "ff") << escaped("efbfbd") + latin1("ff");
    // An escape takes exactly two digits, so the "ab" after it remains ordinary text.
    QTest::newRow("escaped byte followed by digits")
        << QByteArray("\xff" "ab") << escaped("ff") + latin1("ab");
    QTest::newRow("empty") << QByteArray() << "";
}

void TstVynFileName::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(VynFileName::fromBytes(bytes), text);
    QCOMPARE(VynFileName::toBytes(text), std::optional<QByteArray>(bytes));
}

// Every one- and two-byte name survives, and no two of them give the same text.
void TstVynFileName::everyTwoBytesRoundTrip()
{
    QSet<QString> texts;
    // A name holds no zero byte, so `first` starts at 1; a `second` of 0 stands for the name of
    // one byte.
    for (int first = 1; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            QByteArray bytes(1, char(first));
            if (second > 0)
                bytes.append(char(second));
            const QString text = VynFileName::fromBytes(bytes);
            if (VynFileName::toBytes(text) != std::optional<QByteArray>(bytes))
                QFAIL(qPrintable(QStringLiteral("%1 does not come back")
                                     .arg(QString::fromLatin1(bytes.toHex()))));
            texts.insert(text);
        }
    }
    // 255 names of one byte and 255 * 255 of two make 65,280, which is 255 * 256. Two names with
    // the same text would make the set smaller.
    QCOMPARE(texts.size(), 255 * 256);
}

void TstVynFileName::textThatNamesNothing_data()
{
    QTest::addColumn<QString>("text");
    // Passed on as a C string this text would end at the NUL and name out/x.sh, another file than
    // the one asked for.
    QTest::newRow("NUL character") << latin1("out/x.sh") + QChar(0) + latin1(".txt");
    QTest::newRow("unpaired high surrogate") << latin1("a") + QChar(0xd800);
    QTest::newRow("unpaired low surrogate") << latin1("a") + QChar(0xdc00) + latin1("b");
    QTest::newRow("surrogates in the wrong order") << QString(QChar(0xdc00)) + QChar(0xd800);
    // The digits are well formed, but the byte they give would end the name early, so the whole
    // text is refused.
    QTest::newRow("escaped zero byte") << escaped("00");
}

void TstVynFileName::textThatNamesNothing()
{
    QFETCH(QString, text);
    QVERIFY(!VynFileName::toBytes(text).has_value());
    QVERIFY(!VynFileName::exists(text));
}

void TstVynFileName::escapeWithoutDigitsIsItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QString escape(QChar(VynFileName::escape));
    QTest::newRow("alone") << escape << QByteArray("\xef\xbf\xbd");
    QTest::newRow("one digit") << escape + latin1("f") << QByteArray("\xef\xbf\xbd" "f");
    // Only small letters count as digits of an escape, which is how fromBytes writes them; with
    // capitals the character stands for its own three bytes.
    QTest::newRow("capital digits") << escape + latin1("FF") << QByteArray("\xef\xbf\xbd" "FF");
    QTest::newRow("not digits") << escape + latin1("zz") << QByteArray("\xef\xbf\xbd" "zz");
}

void TstVynFileName::escapeWithoutDigitsIsItself()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // This goes one way only: fromBytes would escape the three bytes of U+FFFD, so it does not
    // give these texts back.
    QCOMPARE(VynFileName::toBytes(text), std::optional<QByteArray>(bytes));
}

void TstVynFileName::exists()
{
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    const QString text = VynFileName::fromBytes(name);
    QVERIFY(VynFileName::exists(text));
    // The letter as UTF-8 is the two bytes C3 A9, not the single byte E9, so this is the name of
    // another file, which was not made.
    QVERIFY(!VynFileName::exists(dir.filePath(QStringLiteral("caf\u00e9"))));
    QVERIFY(VynFileName::exists(dir.path()));
    QVERIFY(!VynFileName::exists(QString()));
    // The toolkit's own clean-up cannot name the file.
    QCOMPARE(::unlink(name.constData()), 0);
}

void TstVynFileName::fileUrls_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("path");
    QTest::newRow("utf-8") << QUrl(QStringLiteral("file:///tmp/caf%C3%A9 b.txt"))
                           << QStringLiteral("/tmp/caf\u00e9 b.txt");
    QTest::newRow("latin-1-byte") << QUrl(QStringLiteral("file:///tmp/caf%E9"))
                                  << QStringLiteral("/tmp/caf\ufffde9");
    // The path is decoded once: %25 becomes a percent sign, which is not taken for the start of
    // another code.
    QTest::newRow("encoded-percent") << QUrl(QStringLiteral("file:///tmp/100%25"))
                                     << QStringLiteral("/tmp/100%");
    QTest::newRow("not-local") << QUrl(QStringLiteral("https://example.com/a.txt")) << QString();
}

void TstVynFileName::fileUrls()
{
    QFETCH(QUrl, url);
    QFETCH(QString, path);
    QCOMPARE(VynFileName::fromFileUrl(url), path);
}

// data/two-entries.rcc holds a.txt and sub/b.txt; registered under /bundle.
void TstVynFileName::filesOfTheBundlesAreReadOnly()
{
    QVERIFY(QResource::registerResource(QFINDTESTDATA("data/two-entries.rcc"),
                                        QStringLiteral("/bundle")));
    const QString file = QStringLiteral(":/bundle/a.txt");
    // Read with QFile itself, so that the expected contents come from the bundle and not from the
    // code under test.
    QFile direct(file);
    QVERIFY(direct.open(QIODevice::ReadOnly));
    const QByteArray contents = direct.readAll();

    QVERIFY(VynFileName::isResource(file));
    // Only a path that begins with the colon is a resource. With "./" before it, it is an ordinary
    // relative path through a folder named ":".
    QVERIFY(!VynFileName::isResource(QStringLiteral("./:/bundle/a.txt")));
    QVERIFY(VynFileName::exists(file));
    QVERIFY(!VynFileName::exists(QStringLiteral(":/bundle/missing.txt")));
    const VynFileResult<QByteArray> read = VynFileContents::read(file);
    QVERIFY(read.ok());
    QCOMPARE(read.value(), contents);
    QCOMPARE(VynFileContents::read(QStringLiteral(":/bundle/sub")).failure().reason,
             VynFileFailure::Reason::IsDirectory);
    QCOMPARE(VynFileContents::read(QStringLiteral(":/bundle/none")).failure().reason,
             VynFileFailure::Reason::NotFound);
    // The names come back without the resource path, as for a folder on disk.
    QCOMPARE(VynDirectoryListing::names(QStringLiteral(":/bundle"),
                                        QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("a.txt"), QStringLiteral("sub")}));
    QCOMPARE(VynDigest::fileMd5(file),
             QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex()));

    // A resource cannot be written, and that has to be reported as Permission, not as a missing
    // file.
    const std::optional<VynFileFailure> written = VynFileWriter::write(file, "new");
    QVERIFY(written.has_value());
    QCOMPARE(written->reason, VynFileFailure::Reason::Permission);
    QVERIFY(!VynDeletion::removePath(QStringLiteral(":/bundle/sub")));
    // The failed removal must not have taken anything out of the folder first.
    QVERIFY(VynFileName::exists(QStringLiteral(":/bundle/sub/b.txt")));
    // Nothing was made in the working directory either.
    QVERIFY(!QFileInfo::exists(QStringLiteral("./:")));
}

QTEST_GUILESS_MAIN(TstVynFileName)
#include "tst_vynfilename.moc"
