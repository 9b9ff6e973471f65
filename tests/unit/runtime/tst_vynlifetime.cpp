#include "vynapi.h"
#include "vynlifetime.h"
#include "vynscriptobject.h"
#include "vyntestscope.h"
#include "vyntestsupport.h"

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
    void deleteLaterOfScriptObjectsFollows_data();
    void deleteLaterOfScriptObjectsFollows();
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

void TestVynLifetime::deleteLaterOfScriptObjectsFollows_data()
{
    QTest::addColumn<bool>("scriptObject");
    QTest::newRow("script object: waits") << true;
    QTest::newRow("other object: the toolkit's way") << false;
}

// Script's deleteLater() on one of its objects is a request under the rule, not the toolkit's
// deferred deletion.
void TestVynLifetime::deleteLaterOfScriptObjectsFollows()
{
    QFETCH(bool, scriptObject);
    QPointer<QObject> object = scriptObject ? new VynScriptObject(nullptr) : new QObject;
    {
        const VynLifetime::Delivery scriptStillRunning;
        object->deleteLater();
        // The toolkit delivers deferred deletions here, outside any loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(object.isNull(), !scriptObject);
        QCOMPARE(lifetime().isPendingDeletion(object), scriptObject);
    }
    QTRY_VERIFY(object.isNull());
}

void TestVynLifetime::windowsDisappearAtOnce()
{
    QPointer<QWidget> window = new QWidget;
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

// Neither the rule nor script's requests, through Vyn.destroy or deleteLater, end the application.
void TestVynLifetime::applicationObjectStays()
{
    lifetime().deleteLater(QCoreApplication::instance());
    QVERIFY(!lifetime().isPendingDeletion(QCoreApplication::instance()));

    const VynTestScope document;
    QPointer<QObject> app = document.scope().root()->app();
    QTest::ignoreMessage(QtDebugMsg,
                         "Vyn: the application object is not deleted: it ends only with the application");
    document.scope().root()->destroy(app);
    QTest::ignoreMessage(QtDebugMsg,
                         "Vyn: the application object is not deleted: it ends only with the application");
    QMetaObject::invokeMethod(app, "deleteLater");
    QTest::qWait(50);
    QVERIFY(app);
    QCOMPARE(app->property("arguments").toStringList(), vynTestApp().launchArguments());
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
    return vynTestMain<TestVynLifetime>(argc, argv);
}

#include "tst_vynlifetime.moc"
