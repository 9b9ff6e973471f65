#include "vyncall.h"
#include "vynprogress.h"
#include "vynscriptobject.h"
#include "vyntestsupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

// A call of the promise forms on its own: what it takes as input, how its result reaches script,
// and what happens to work whose call goes first. The calls are made for a stand-in service, whose
// parent stands for the document.
class TestVynCall : public QObject
{
    Q_OBJECT

private slots:
    void addInput_data();
    void addInput();
    void largeValuesComeInPartsInOrder();
    void cancelledBeforeItRunsDoesNoWork();
    void workOfACallThatWentIsDropped();

private:
    QObject m_document;
    VynScriptObject m_service{&m_document};
};

namespace {

// A call whose work gives the inputs it got; `ran` counts the times the work ran.
VynCall* inputEcho(const VynScriptObject& service, std::atomic<int>* ran = nullptr)
{
    return new VynCall([ran] {
        return [ran](const QVariantMap& inputs, VynProgress*) {
            if (ran)
                ++*ran;
            return VynCall::Outcome{inputs};
        };
    }, service);
}

}  // namespace

void TestVynCall::addInput_data()
{
    QTest::addColumn<QVariantList>("pieces");
    QTest::addColumn<QList<bool>>("added");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("strings joined into a string")
        << QVariantList{QStringLiteral("ab"), QStringLiteral("\u00e9")} << QList<bool>{true, true}
        << QVariant(QStringLiteral("ab\u00e9"));
    QTest::newRow("bytes and other data joined into bytes")
        << QVariantList{QByteArray("ab"), QVariantList{99, 356}} << QList<bool>{true, true}
        << QVariant(QByteArray("abcd"));
    QTest::newRow("a string after bytes is refused")
        << QVariantList{QByteArray("ab"), QStringLiteral("c")} << QList<bool>{true, false}
        << QVariant(QByteArray("ab"));
    QTest::newRow("bytes after a string are refused")
        << QVariantList{QStringLiteral("ab"), QByteArray("c")} << QList<bool>{true, false}
        << QVariant(QStringLiteral("ab"));
}

void TestVynCall::addInput()
{
    QFETCH(QVariantList, pieces);
    QFETCH(QList<bool>, added);
    QFETCH(QVariant, value);
    VynCall* call = inputEcho(m_service);
    QList<bool> results;
    for (const QVariant& piece : pieces)
        results.append(call->addInput(QStringLiteral("data"), piece));
    QCOMPARE(results, added);
    QSignalSpy finished(call, &VynCall::finished);
    call->start();
    QVERIFY(!call->addInput(QStringLiteral("data"), QStringLiteral("late")));
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().at(0).toMap().value(QStringLiteral("data")), value);
}

// Bytes beyond a piece come as parts, the first empty, in order; small values stay in the record.
void TestVynCall::largeValuesComeInPartsInOrder()
{
    QByteArray bytes(40 << 20, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i / 4096);
    auto* call = new VynCall([bytes] {
        return [bytes](const QVariantMap&, VynProgress*) {
            return VynCall::Outcome{QVariantMap{{QStringLiteral("data"), bytes},
                                                {QStringLiteral("small"), QByteArray("x")}}};
        };
    }, m_service);
    QSignalSpy parts(call, &VynCall::part);
    QSignalSpy finished(call, &VynCall::finished);
    call->start();
    QVERIFY(finished.wait());
    QByteArray joined;
    for (const QList<QVariant>& part : qAsConst(parts)) {
        QCOMPARE(part.at(0).toString(), QStringLiteral("data"));
        QCOMPARE(part.at(1).toString(), QStringLiteral("bytes"));
        QCOMPARE(part.at(3).toDouble(), double(bytes.size()));
        joined += part.at(2).toByteArray();
    }
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.first().at(2).toByteArray().size(), 0);
    QVERIFY(joined == bytes);
    const QVariantMap rest{{QStringLiteral("small"), QByteArray("x")}};
    QCOMPARE(finished.first().at(0).toMap(), rest);
    QCOMPARE(finished.first().at(1).toBool(), false);
}

void TestVynCall::cancelledBeforeItRunsDoesNoWork()
{
    std::atomic<int> ran{0};
    VynCall* call = inputEcho(m_service, &ran);
    QSignalSpy finished(call, &VynCall::finished);
    call->start();
    call->cancel();
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().at(1).toBool(), true);
    QCOMPARE(ran.load(), 0);
}

// The call is deleted while its work runs (its document went); the work ends and its result
// reaches nobody.
void TestVynCall::workOfACallThatWentIsDropped()
{
    std::atomic<bool> stopped{false};
    std::atomic<bool> ended{false};
    auto* call = new VynCall([&stopped, &ended] {
        return [&stopped, &ended](const QVariantMap&, VynProgress* progress) {
            while (!progress->isCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended = true;
            return VynCall::Outcome{QStringLiteral("too late")};
        };
    }, m_service);
    QSignalSpy finished(call, &VynCall::finished);
    call->start();
    QTest::qWait(50);
    delete call;
    QTRY_VERIFY(stopped.load());
    QTRY_VERIFY(ended.load());
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynCall>(argc, argv);
}

#include "tst_vyncall.moc"
