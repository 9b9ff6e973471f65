#include "vynapp.h"
#include "vynlifetime.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// The lifetime rule on its own. The test runs in the application object, which counts the event
// deliveries in progress; a test step that stands for script still running further down the stack
// holds a VynLifetime::Delivery of its own.
class TestVynLifetime : public QObject
{
    Q_OBJECT

private slots:
    void waitsWhileADeliveryIsInProgress();
    void waitsWhileANestedLoopRuns();
    void toolkitDeletionOfManagedObjectsFollows_data();
    void toolkitDeletionOfManagedObjectsFollows();
    void windowsDisappearAtOnce();
    void applicationObjectStays();
    void deletePendingNowAtTheEnd();

private:
    static VynLifetime& lifetime() { return VynLifetime::instance(); }
};

void TestVynLifetime::waitsWhileADeliveryIsInProgress()
{
    QPointer<QObject> object = new QObject;
    {
        const VynLifetime::Delivery scriptStillRunning;
        lifetime().deleteLater(object);
        QVERIFY(lifetime().isPendingDeletion(object));
        QTest::qWait(50);
        QVERIFY(object);
    }
    QTRY_VERIFY(object.isNull());
    QVERIFY(!lifetime().isPendingDeletion(object));
}

// A dialog's loop inside a script call: objects that script asks to go while the loop runs outlive
// it, since the call that opened it is still on the stack.
void TestVynLifetime::waitsWhileANestedLoopRuns()
{
    QPointer<QObject> object = new QObject;
    bool aliveAfterInnerLoop = false;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        QEventLoop inner;
        QTimer::singleShot(0, &inner, [&] { lifetime().deleteLater(object); });
        QTimer::singleShot(100, &inner, &QEventLoop::quit);
        inner.exec();
        aliveAfterInnerLoop = !object.isNull();
        QTimer::singleShot(100, &outer, &QEventLoop::quit);
    });
    outer.exec();
    QVERIFY(aliveAfterInnerLoop);
    QVERIFY(object.isNull());
}

void TestVynLifetime::toolkitDeletionOfManagedObjectsFollows_data()
{
    QTest::addColumn<bool>("managed");
    QTest::newRow("managed: waits") << true;
    QTest::newRow("not managed: the toolkit's way") << false;
}

void TestVynLifetime::toolkitDeletionOfManagedObjectsFollows()
{
    QFETCH(bool, managed);
    QPointer<QObject> object = new QObject;
    if (managed)
        lifetime().manage(object);
    {
        const VynLifetime::Delivery scriptStillRunning;
        object->deleteLater();
        // The toolkit delivers deferred deletions here, outside any loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(object.isNull(), !managed);
        QCOMPARE(lifetime().isPendingDeletion(object), managed);
    }
    QTRY_VERIFY(object.isNull());
}

void TestVynLifetime::windowsDisappearAtOnce()
{
    QPointer<QWidget> window = new QWidget;
    lifetime().manage(window);
    QPointer<QWidget> child = new QWidget(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    lifetime().deleteLater(child);
    QVERIFY(child->isVisible());
    lifetime().deleteLater(window);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(window.isNull());
    QVERIFY(child.isNull());
}

void TestVynLifetime::applicationObjectStays()
{
    lifetime().deleteLater(QCoreApplication::instance());
    QVERIFY(!lifetime().isPendingDeletion(QCoreApplication::instance()));
    QCoreApplication::instance()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    QVERIFY(QCoreApplication::instance());
    QVERIFY(qobject_cast<VynApp*>(QCoreApplication::instance()));
}

// What a destruction schedules in turn goes in the same call.
void TestVynLifetime::deletePendingNowAtTheEnd()
{
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    connect(first, &QObject::destroyed, second, [&] { lifetime().deleteLater(second); });
    const VynLifetime::Delivery scriptStillRunning;
    lifetime().deleteLater(first);
    lifetime().deletePendingNow();
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

int main(int argc, char** argv)
{
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, QVariantMap(), VynBundleKey());
    TestVynLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynlifetime.moc"
