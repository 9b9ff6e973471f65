#include "vynapi.h"
#include "vynlifetime.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

// The script objects of one document: its root object `Vyn`, the services and the facades it was
// handed, all of them its own, and all of them ending with it.
class TestVynDocumentScope : public QObject
{
    Q_OBJECT

private slots:
    void eachDocumentHasItsOwnObjects_data();
    void eachDocumentHasItsOwnObjects();
    void destroyedObjectsComeBack_data();
    void destroyedObjectsComeBack();
    void connectionsEndWithTheDocument_data();
    void connectionsEndWithTheDocument();

private:
    // The window whose page shows the documents.
    const std::unique_ptr<VynWindow> m_window{vynTestWindow()};
};

namespace {

// One of the objects that a document's script reaches from its root.
using Reach = std::function<QObject*(VynApi&)>;

}  // namespace

Q_DECLARE_METATYPE(Reach)

namespace {

void addReachableRows()
{
    QTest::addColumn<Reach>("reach");
    QTest::newRow("root") << Reach([](VynApi& root) { return &root; });
    QTest::newRow("app") << Reach([](VynApi& root) { return root.app(); });
    QTest::newRow("crypto") << Reach([](VynApi& root) { return root.crypto(); });
    QTest::newRow("io") << Reach([](VynApi& root) { return root.io(); });
    QTest::newRow("net") << Reach([](VynApi& root) { return root.net(); });
    QTest::newRow("sys") << Reach([](VynApi& root) { return root.sys(); });
    QTest::newRow("ui") << Reach([](VynApi& root) { return root.ui(); });
    QTest::newRow("util") << Reach([](VynApi& root) { return root.util(); });
    QTest::newRow("window") << Reach([](VynApi& root) { return root.window(); });
}

}  // namespace

void TestVynDocumentScope::eachDocumentHasItsOwnObjects_data()
{
    addReachableRows();
}

void TestVynDocumentScope::eachDocumentHasItsOwnObjects()
{
    QFETCH(Reach, reach);
    const VynTestScope first(*m_window);
    const VynTestScope second(*m_window);
    QObject* object = reach(*first.scope().root());
    QVERIFY(object);
    QCOMPARE(reach(*first.scope().root()), object);
    QVERIFY(reach(*second.scope().root()) != object);
}

void TestVynDocumentScope::destroyedObjectsComeBack_data()
{
    QTest::addColumn<Reach>("reach");
    QTest::newRow("root") << Reach([](VynApi& root) { return &root; });
    QTest::newRow("io") << Reach([](VynApi& root) { return root.io(); });
    QTest::newRow("util") << Reach([](VynApi& root) { return root.util(); });
}

// Script destroys its root object or a service under the lifetime rule; the next read makes a new
// one.
void TestVynDocumentScope::destroyedObjectsComeBack()
{
    QFETCH(Reach, reach);
    const VynTestScope document(*m_window);
    QPointer<QObject> object = reach(*document.scope().root());
    {
        const VynLifetime::Delivery scriptStillRunning;
        document.scope().root()->destroy(object);
        QVERIFY(VynLifetime::instance().isPendingDeletion(object));
    }
    QTRY_VERIFY(object.isNull());
    QObject* again = reach(*document.scope().root());
    QVERIFY(again);
    QVERIFY(!VynLifetime::instance().isPendingDeletion(again));
}

void TestVynDocumentScope::connectionsEndWithTheDocument_data()
{
    addReachableRows();
}

// Once its document has gone, nothing that was connected to one of its objects' signals is called,
// not even as the objects are deleted under the lifetime rule.
void TestVynDocumentScope::connectionsEndWithTheDocument()
{
    QFETCH(Reach, reach);
    VynTestScope document(*m_window);
    QPointer<QObject> object = reach(*document.scope().root());
    int calls = 0;
    QObject receiver;
    connect(object, &QObject::destroyed, &receiver, [&calls] { ++calls; });
    connect(object, &QObject::objectNameChanged, &receiver, [&calls] { ++calls; });

    document.end();
    QVERIFY(object);
    object->setObjectName(QStringLiteral("renamed after the end"));
    QTRY_VERIFY(object.isNull());
    QCOMPARE(calls, 0);
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynDocumentScope>(argc, argv);
}

#include "tst_vyndocumentscope.moc"
