#include "vyncommandrunner.h"

#include <QtTest>

class TestVynCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void textUpToZero_data();
    void textUpToZero();
    void run_data();
    void run();
    void killedAfterTimeout();
    void endsWithTheProgramNotItsOutput();
    void hundredMegabytesOfOutput();
};

void TestVynCommandRunner::textUpToZero_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no zero") << QByteArray("plain\n") << "plain\n";
    QTest::newRow("cut at the first zero") << QByteArray("ab\0cd\0e", 7) << "ab";
    QTest::newRow("zero first") << QByteArray("\0ab", 3) << "";
    QTest::newRow("high bytes one to one")
        << QByteArray("\x80\xe9\xff") << QStringLiteral("\u0080\u00e9\u00ff");
}

void TestVynCommandRunner::textUpToZero()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    QCOMPARE(VynCommandRunner::textUpToZero(output), expected);
}

void TestVynCommandRunner::run_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    const int flood = 4 << 20;  // far more than a pipe holds
    QTest::newRow("through the interpreter") << "echo $((6 * 7))" << QStringList() << "42\n";
    QTest::newRow("program with arguments")
        << "printf"
        << QStringList{QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("$c")}
        << "a b|$c|";
    QTest::newRow("missing program")
        << "/nonexistent/program" << QStringList{QStringLiteral("x")} << "";
    QTest::newRow("input ends at once")
        << "sh" << QStringList{QStringLiteral("-c"), QStringLiteral("cat; echo end")} << "end\n";
    QTest::newRow("flood on standard output")
        << QStringLiteral("head -c %1 /dev/zero | tr '\\0' x").arg(flood) << QStringList()
        << QString(flood, QLatin1Char('x'));
    QTest::newRow("output closed early, program runs on")
        << "echo before; exec >&-; sleep 1; echo after" << QStringList() << "before\n";
    QTest::newRow("flood on standard error")
        << QStringLiteral("head -c %1 /dev/zero >&2; echo done").arg(flood) << QStringList()
        << "done\n";
}

void TestVynCommandRunner::run()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const QString output = VynCommandRunner::run(command, args, 10000);
    QCOMPARE(output.size(), expected.size());
    QCOMPARE(output, expected);
}

void TestVynCommandRunner::killedAfterTimeout()
{
    QElapsedTimer timer;
    timer.start();
    const QString output
        = VynCommandRunner::run(QStringLiteral("echo before; exec sleep 30"), {}, 300);
    QCOMPARE(output, QStringLiteral("before\n"));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

// A background child keeps standard output open; the call still ends with the program itself.
void TestVynCommandRunner::endsWithTheProgramNotItsOutput()
{
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(VynCommandRunner::run(QStringLiteral("sleep 3 & echo started"), {}, 10000),
             QStringLiteral("started\n"));
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestVynCommandRunner::hundredMegabytesOfOutput()
{
    const int size = 100 << 20;
    const QString output = VynCommandRunner::run(
        QStringLiteral("head -c %1 /dev/zero | tr '\\0' x; echo end").arg(size), {}, 30000);
    QCOMPARE(output.size(), size + 4);
    QVERIFY(output.endsWith(QLatin1String("xxend\n")));
    QCOMPARE(output.count(QLatin1Char('x')), size);
}

QTEST_GUILESS_MAIN(TestVynCommandRunner)
#include "tst_vyncommandrunner.moc"
