#include "vyncommandrunner.h"
#include "vynfilename.h"
#include "vynprocessprobe.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using StartFailure = VynCommandRunner::StartFailure;

Q_DECLARE_METATYPE(VynCommandRunner::StartFailure)

namespace {

VynCommandRunner::Request shell(const QString& script)
{
    VynCommandRunner::Request request;
    request.program = QStringLiteral("sh");
    request.arguments = QStringList{QStringLiteral("-c"), script};
    request.collectsErrors = true;
    request.timeoutMs = 10000;
    return request;
}

// The output of `command` with `args` as Vyn.sys.exec gives it.
QString outputOf(const QString& command, const QStringList& args, int timeoutMs)
{
    return VynCommandRunner::textUpToZero(
        VynCommandRunner::run(VynCommandRunner::requestFor(command, args, timeoutMs)).output);
}

}  // namespace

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
    void outcome_data();
    void outcome();
    void startFailures_data();
    void startFailures();
    void stoppingEndsTheProcessGroup_data();
    void stoppingEndsTheProcessGroup();
    void outputLimitEndsTheProcessGroup();
    void cancelledBeforeItStartsRunsNothing();
    void argumentsKeepTheirBytes();
    void programThatStopsReadingItsInput();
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
    QTest::newRow("NUL in an argument starts nothing")
        << "echo" << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b")} << "";
    QTest::newRow("NUL in the command starts nothing")
        << QStringLiteral("echo a") + QChar(0) + QStringLiteral("; echo b") << QStringList() << "";
    QTest::newRow("unpaired surrogate in an argument starts nothing")
        << "echo" << QStringList{QString(QChar(0xd800))} << "";
}

void TestVynCommandRunner::run()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const QString output = outputOf(command, args, 10000);
    QCOMPARE(output.size(), expected.size());
    QCOMPARE(output, expected);
}

void TestVynCommandRunner::killedAfterTimeout()
{
    QElapsedTimer timer;
    timer.start();
    const QString output
        = outputOf(QStringLiteral("echo before; exec sleep 30"), {}, 300);
    QCOMPARE(output, QStringLiteral("before\n"));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

// A background child keeps standard output open; the call still ends with the program itself.
void TestVynCommandRunner::endsWithTheProgramNotItsOutput()
{
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(outputOf(QStringLiteral("sleep 3 & echo started"), {}, 10000),
             QStringLiteral("started\n"));
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestVynCommandRunner::hundredMegabytesOfOutput()
{
    const int size = 100 << 20;
    const QString output = outputOf(
        QStringLiteral("head -c %1 /dev/zero | tr '\\0' x; echo end").arg(size), {}, 30000);
    QCOMPARE(output.size(), size + 4);
    QVERIFY(output.endsWith(QLatin1String("xxend\n")));
    QCOMPARE(output.count(QLatin1Char('x')), size);
}

void TestVynCommandRunner::outcome_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");

    const QByteArray large(4 << 20, 'i');
    QTest::newRow("success") << "echo out" << QByteArray() << 0 << QByteArray("out\n")
                             << QByteArray();
    QTest::newRow("exit code and standard error")
        << "echo out; echo err >&2; exit 3" << QByteArray() << 3 << QByteArray("out\n")
        << QByteArray("err\n");
    QTest::newRow("ended by a signal") << "kill -TERM $$" << QByteArray() << 128 + SIGTERM
                                       << QByteArray() << QByteArray();
    QTest::newRow("input given") << "cat; echo end" << QByteArray("in\nput") << 0
                                 << QByteArray("in\nputend\n") << QByteArray();
    QTest::newRow("more input than a pipe holds, read while output flows")
        << "cat" << large << 0 << large << QByteArray();
    QTest::newRow("zero bytes kept") << "printf 'a\\000b'" << QByteArray() << 0
                                     << QByteArray("a\0b", 3) << QByteArray();
}

void TestVynCommandRunner::outcome()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, input);
    VynCommandRunner::Request request = shell(script);
    request.input = input;
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QVERIFY(outcome.started());
    QFETCH(QByteArray, output);
    QTEST(outcome.exitCode, "exitCode");
    QCOMPARE(outcome.output.size(), output.size());
    QCOMPARE(outcome.output, output);
    QTEST(outcome.errors, "errors");
    QVERIFY(!outcome.timedOut);
    QVERIFY(!outcome.outputLimitReached);
}

void TestVynCommandRunner::startFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("workingDirectory");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<StartFailure>("failure");
    QTest::addColumn<int>("error");

    QTest::newRow("missing program") << "/nonexistent/program" << "" << "X"
                                     << StartFailure::System << ENOENT;
    QTest::newRow("not executable") << "not-executable" << "" << "X" << StartFailure::System
                                    << EACCES;
    QTest::newRow("missing working directory")
        << "true" << "/nonexistent/folder" << "X" << StartFailure::MissingWorkingDirectory << 0;
    QTest::newRow("working directory that is a file")
        << "true" << "/etc/hostname" << "X" << StartFailure::MissingWorkingDirectory << 0;
    QTest::newRow("= in a variable's name") << "true" << "" << "A=B" << StartFailure::InvalidText
                                            << 0;
    QTest::newRow("empty variable name") << "true" << "" << "" << StartFailure::InvalidText << 0;
    QTest::newRow("NUL in the working directory")
        << "true" << QStringLiteral("/tmp") + QChar(0) << "X" << StartFailure::InvalidText << 0;
}

void TestVynCommandRunner::startFailures()
{
    QFETCH(QString, program);
    QFETCH(QString, workingDirectory);
    QFETCH(QString, variable);
    QTemporaryDir dir;
    if (program == QLatin1String("not-executable")) {
        program = dir.filePath(program);
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    VynCommandRunner::Request request;
    request.program = program;
    request.workingDirectory = workingDirectory;
    request.environment.insert(variable, QStringLiteral("value"));
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QVERIFY(!outcome.started());
    QTEST(outcome.startFailure, "failure");
    QTEST(outcome.startError, "error");
    QCOMPARE(outcome.exitCode, -1);
}

// The background child of the program goes with it when the time runs out, and when the call is
// cancelled from another thread while the program waits (which ends it at once, not at the time
// limit).
void TestVynCommandRunner::stoppingEndsTheProcessGroup_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("at the time limit") << false;
    QTest::newRow("cancelled") << true;
}

void TestVynCommandRunner::stoppingEndsTheProcessGroup()
{
    QFETCH(bool, cancelled);
    VynProgress progress;
    VynCommandRunner::Request request = shell(QStringLiteral("sleep 30 & echo $!; wait"));
    request.timeoutMs = cancelled ? 30000 : 300;
    request.progress = &progress;
    std::thread canceller([&progress, cancelled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (cancelled)
            progress.cancel();
    });
    QElapsedTimer timer;
    timer.start();
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    canceller.join();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(outcome.started());
    QCOMPARE(outcome.timedOut, !cancelled);
    QCOMPARE(outcome.cancelled, cancelled);
    QCOMPARE(outcome.exitCode, 128 + SIGKILL);
    bool ok = false;
    const pid_t background = outcome.output.trimmed().toInt(&ok);
    QVERIFY(ok && background > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!vynProcessRuns(background), 2000);
}

void TestVynCommandRunner::cancelledBeforeItStartsRunsNothing()
{
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("ran"));
    VynProgress progress;
    progress.cancel();
    VynCommandRunner::Request request = shell(QStringLiteral("touch '%1'").arg(mark));
    request.progress = &progress;
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QVERIFY(outcome.cancelled);
    QCOMPARE(outcome.startFailure, StartFailure::Cancelled);
    QVERIFY(!QFile::exists(mark));
}

void TestVynCommandRunner::outputLimitEndsTheProcessGroup()
{
    VynCommandRunner::Request request = shell(QStringLiteral("yes & echo $! >&2; yes"));
    request.outputLimit = 1 << 20;
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QVERIFY(outcome.started());
    QVERIFY(outcome.outputLimitReached);
    QVERIFY(!outcome.timedOut);
    QCOMPARE(outcome.output.size(), 1 << 20);
    QVERIFY(outcome.output.startsWith("y\ny\n"));
    bool ok = false;
    const pid_t background = outcome.errors.trimmed().toInt(&ok);
    QVERIFY(ok && background > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!vynProcessRuns(background), 2000);
}

// A name that is not UTF-8, as a listing gives it, reaches the program as its own bytes; so do
// the working directory and the environment.
void TestVynCommandRunner::argumentsKeepTheirBytes()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/dir\xff";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    VynCommandRunner::Request request =
        shell(QStringLiteral("printf '%s|' \"$1\" \"$PWD\" \"$NAME\" \"$HOME\""));
    request.arguments.append(QStringLiteral("sh"));
    request.arguments.append(VynFileName::fromBytes("caf\xe9"));
    request.workingDirectory = VynFileName::fromBytes(folder);
    request.environment.insert(QStringLiteral("NAME"), VynFileName::fromBytes("\xfe"));
    request.environment.insert(QStringLiteral("HOME"), QStringLiteral("/elsewhere"));
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QCOMPARE(outcome.output, "caf\xe9|" + folder + "|\xfe|/elsewhere|");
    QCOMPARE(::rmdir(folder.constData()), 0);
}

// A program that ends without reading all its input does not take the caller with it (SIGPIPE).
void TestVynCommandRunner::programThatStopsReadingItsInput()
{
    VynCommandRunner::Request request = shell(QStringLiteral("head -c 3"));
    request.input = QByteArray(8 << 20, 'x');
    const VynCommandRunner::Outcome outcome = VynCommandRunner::run(request);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.output, QByteArray("xxx"));
}

QTEST_GUILESS_MAIN(TestVynCommandRunner)
#include "tst_vyncommandrunner.moc"
