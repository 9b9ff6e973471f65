// The native end of the WebEngine channel on its own: which origins, with which ancestors, get
// `Vyn`, and which requests it refuses before any document is reached.
#include "vyntrustedorigins.h"
#include "vynwebenginechannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;

// Table-driven tests that need no page or document: each _data() function fills the rows, and the
// test of the same name runs once per row. Trust and refusal are checked on a channel built anew
// for every row from appOrigins(), so no row can leave a token or other state behind for the next.
class TestVynWebEngineChannel : public QObject
{
    Q_OBJECT

private slots:
    void trustRule_data();
    void trustRule();
    void originText_data();
    void originText();
    void refusesRequestsOfNoDocument_data();
    void refusesRequestsOfNoDocument();
};

namespace {

// The settings that the expected values below depend on: an entry point on disk and one listed
// https host without a port. Changing either can turn rows of trustRule_data() around.
VynTrustedOrigins appOrigins()
{
    return VynTrustedOrigins::fromSettings(
        {{QStringLiteral("applicationEntryPoint"), QStringLiteral("file:///opt/app/index.html")},
         {QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("https://app.example.com")}}});
}

// An answer that does not parse as a JSON object comes back as an empty object, which then fails
// the caller's check for the error text.
QJsonObject replyTo(VynWebEngineChannel& channel, const QJsonObject& request, const QUrl& origin)
{
    const QByteArray message = QJsonDocument(request).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(channel.answer(message, origin, nullptr)).object();
}

}  // namespace

void TestVynWebEngineChannel::trustRule_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("ancestors");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("local page") << u"file:///"_s << QStringList() << true;
    QTest::newRow("bundle page") << u"qrc:"_s << QStringList() << true;
    QTest::newRow("listed host") << u"https://app.example.com"_s << QStringList() << true;
    // Scheme, host and port all count. The listed entry names no port, which for https means 443,
    // so 8443 is a different origin.
    QTest::newRow("listed host, another port") << u"https://app.example.com:8443"_s << QStringList()
                                               << false;
    QTest::newRow("listed host over http") << u"http://app.example.com"_s << QStringList() << false;
    QTest::newRow("other host") << u"https://example.org"_s << QStringList() << false;
    // QUrl reads this text as a relative URL without scheme or host, so there is nothing in it to
    // match.
    QTest::newRow("opaque (data:, sandboxed)") << u"null"_s << QStringList() << false;
    QTest::newRow("no origin") << u""_s << QStringList() << false;
    QTest::newRow("local frame in local page") << u"file:///"_s << QStringList{u"file://"_s} << true;
    QTest::newRow("local frame in listed host")
        << u"file:///"_s << QStringList{u"https://app.example.com"_s} << true;
    // Ancestors run from the parent outwards: here a frame of example.org sits in a local page.
    // One untrusted ancestor is enough to refuse, although the frame itself and the outermost page
    // would both pass.
    QTest::newRow("local frame inside another origin's frame")
        << u"file:///"_s << QStringList{u"https://example.org"_s, u"file://"_s} << false;
    QTest::newRow("local frame inside a sandboxed frame")
        << u"file:///"_s << QStringList{u"null"_s, u"file://"_s} << false;
}

void TestVynWebEngineChannel::trustRule()
{
    QFETCH(QString, origin);
    QFETCH(QStringList, ancestors);
    QFETCH(bool, trusted);
    const VynTrustedOrigins origins = appOrigins();
    const VynWebEngineChannel channel(origins);
    QCOMPARE(channel.trusts(QUrl(origin), QJsonArray::fromStringList(ancestors)), trusted);
}

void TestVynWebEngineChannel::originText_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("text");
    // The host is lowercased and the trailing slash dropped, while a port that is not the default
    // stays.
    QTest::newRow("host and port") << u"https://App.Example.com:8443/"_s << u"https://app.example.com:8443"_s;
    QTest::newRow("default port") << u"https://app.example.com"_s << u"https://app.example.com"_s;
    QTest::newRow("local") << u"file:///"_s << u"file://"_s;
    QTest::newRow("opaque") << u"null"_s << u"null"_s;
    // An empty URL gives the same text as an opaque origin, never an empty string.
    QTest::newRow("none") << u""_s << u"null"_s;
}

void TestVynWebEngineChannel::originText()
{
    QFETCH(QString, origin);
    QFETCH(QString, text);
    QCOMPARE(VynWebEngineChannel::originText(QUrl(origin)), text);
}

// Nothing reaches a document without its token, and a document introduces itself over prompt()
// only, where the engine names its page: a request over the scheme cannot.
void TestVynWebEngineChannel::refusesRequestsOfNoDocument_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("origin");
    QTest::newRow("call without a token") << QJsonObject{{u"c"_s, u"call"_s}, {u"h"_s, 1}, {u"n"_s, u"exit"_s}}
                                          << u"file:///"_s;
    // A well-formed call whose token no document has introduced to this new channel.
    QTest::newRow("call with an unknown token")
        << QJsonObject{{u"c"_s, u"call"_s}, {u"t"_s, u"1-2-3-4"_s}, {u"h"_s, 1}, {u"n"_s, u"exit"_s}} << u"file:///"_s;
    QTest::newRow("introduction over the scheme")
        << QJsonObject{{u"c"_s, u"hello"_s}, {u"t"_s, u"1-2-3-4"_s}, {u"main"_s, true}} << u"file:///"_s;
    QTest::newRow("untrusted origin") << QJsonObject{{u"c"_s, u"poll"_s}, {u"t"_s, u"1-2-3-4"_s}}
                                      << u"https://example.org"_s;
    QTest::newRow("not JSON") << QJsonObject() << u"file:///"_s;
}

void TestVynWebEngineChannel::refusesRequestsOfNoDocument()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, origin);
    const VynTrustedOrigins origins = appOrigins();
    VynWebEngineChannel channel(origins);
    const QJsonObject reply = replyTo(channel, request, QUrl(origin));
    // A reply without "e" yields an empty string here and fails too; the whole reply is printed on
    // failure.
    QVERIFY2(reply.value(u"e"_s).toString().startsWith(u"Vyn: "_s),
             QJsonDocument(reply).toJson().constData());
    // An error alone is not enough: a reply that also carried "v" would fail.
    QVERIFY(!reply.contains(u"v"_s));
}

// Runs on QCoreApplication, so the test needs no display. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVynWebEngineChannel)
#include "tst_vynwebenginechannel.moc"
