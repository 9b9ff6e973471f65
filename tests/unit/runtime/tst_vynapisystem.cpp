/*
 * Tests the system service against the real process environment and a real shell. The getEnv cases
 * set variables from raw bytes and then look them up by QString, to pin how names and values are
 * converted in both directions. The exec case runs a script longer than the fixed time limit, then
 * uses the process ids the script printed to check that nothing of it is left running.
 */
#include "vynapisystem.h"
#include "vynprocessprobe.h"
#include "vyntestsupport.h"

#include <QSysInfo>
#include <QtTest>

#include <cerrno>
#include <csignal>

class TestVynApiSystem : public QObject
{
    Q_OBJECT

private slots:
    void platformFacts();
    void getEnv_data();
    void getEnv();
    void execStopsAfterThirtySeconds();
};

void TestVynApiSystem::platformFacts()
{
    // What script reads: the properties, on this 64-bit Linux build.
    const VynApiSystem system(nullptr);
    const VynApiSystem* sys = &system;
    QCOMPARE(sys->property("os").toString(), QStringLiteral("linux"));
    // The pointer size in bytes times eight, so 8 bytes give 64.
    QCOMPARE(sys->property("bitness").toInt(), int(sizeof(void*) * 8));
}

void TestVynApiSystem::getEnv_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    qputenv("VYN_UNIT_SET", "value");
    qputenv("VYN_UNIT_EMPTY", "");
    qputenv("VYN_UNIT_UTF8", "/tmp/caf\xc3\xa9");
    qputenv("VYN_UNIT_HIGH", "caf\xe9");
    qunsetenv("VYN_UNIT_UNSET");
    // Names that a lossy encoding would turn into these.
    qputenv("VYN_UNIT_\xc5\x88", "right");
    // What a lookup would find if a character that cannot be encoded were replaced by a question
    // mark.
    qputenv("VYN_UNIT_?", "wrong");
    // What a lookup would find if the name were cut off at the NUL character.
    qputenv("VYN_UNIT_NUL", "wrong");
    // The environment entry reads "VYN_UNIT_A=B=wrong", so a plain prefix search for the name
    // "VYN_UNIT_A=B" would match it and return "wrong".
    qputenv("VYN_UNIT_A", "B=wrong");
    qputenv("VYN_UNIT_\xff", "raw name");
    QTest::newRow("set") << "VYN_UNIT_SET" << "value";
    QTest::newRow("set to empty") << "VYN_UNIT_EMPTY" << "";
    QTest::newRow("UTF-8 value") << "VYN_UNIT_UTF8" << QStringLiteral("/tmp/caf\u00e9");
    QTest::newRow("value that is not UTF-8, as file names show it")
        << "VYN_UNIT_HIGH" << QStringLiteral("caf\ufffde9");
    QTest::newRow("not set") << "VYN_UNIT_UNSET" << QString();
    QTest::newRow("UTF-8 name") << QStringLiteral("VYN_UNIT_\u0148") << "right";
    QTest::newRow("name that is not UTF-8, as file names show it")
        << QStringLiteral("VYN_UNIT_\ufffdff") << "raw name";
    QTest::newRow("empty name") << "" << QString();
    QTest::newRow("NUL in the name") << QStringLiteral("VYN_UNIT_NUL") + QChar(0) + QLatin1Char('X')
                                     << QString();
    QTest::newRow("= in the name") << "VYN_UNIT_A=B" << QString();
    QTest::newRow("unpaired surrogate in the name")
        << QStringLiteral("VYN_UNIT_") + QChar(0xd800) << QString();
}

void TestVynApiSystem::getEnv()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString value = VynApiSystem(nullptr).getEnv(name);
    QCOMPARE(value, expected);
    // QCOMPARE treats a null and an empty QString as equal, so this separate check is what
    // distinguishes a variable that is not set from one set to nothing.
    QCOMPARE(value.isNull(), expected.isNull());
}

// Takes the full 30 seconds: the limit is fixed. The program's background child goes with it.
void TestVynApiSystem::execStopsAfterThirtySeconds()
{
    QElapsedTimer timer;
    timer.start();
    // Prints the shell's own id, then the id of a background sleep, then a tick about every second
    // for 45 seconds, so the limit strikes in the middle of the loop.
    const QString output = VynApiSystem(nullptr).exec(QStringLiteral(
        "echo $$; sleep 60 & echo $!; i=0; while [ $i -lt 45 ]; do echo tick; sleep 1; "
        "i=$((i + 1)); done"));
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed >= 29500 && elapsed < 40000, qPrintable(QString::number(elapsed)));

    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const int ticks = lines.count(QStringLiteral("tick"));
    // Output produced before the stop must be kept. One tick at the start and one a second for 30
    // seconds make 31 at most; the lower bound allows for a slow machine.
    QVERIFY2(ticks >= 25 && ticks <= 31, qPrintable(QString::number(ticks)));

    bool ok = false;
    const pid_t pid = lines.first().toInt(&ok);
    QVERIFY(ok && pid > 0);
    // Signal 0 delivers nothing and just tests whether the process exists. ESRCH means that it is
    // gone and has been reaped, since a zombie would still be found.
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
    const pid_t background = lines.value(1).toInt(&ok);
    QVERIFY(ok && background > 0);
    // The background process is not a direct child of this one, so its end cannot be waited for
    // and is polled for instead.
    QTRY_VERIFY_WITH_TIMEOUT(!vynProcessRuns(background), 2000);
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynApiSystem>(argc, argv);
}

#include "tst_vynapisystem.moc"
