#include "vynlogfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The copy of the debug channel: stamped lines, the channel's own output kept, rotation below the
// limit, and a file that cannot be written.
class TestVynLogFile : public QObject
{
    Q_OBJECT

private slots:
    void copiesTheChannel();
    void staysBelowTheLimit();
    void unwritableFile();
};

namespace {

// Never emptied, which works while copiesTheChannel() is the only test that installs the handler
// below.
QStringList shownOnTheChannel;

void channel(QtMsgType, const QMessageLogContext&, const QString& message)
{
    shownOnTheChannel << message;
}

// A file that cannot be opened reads as empty and so passes a size check; the endsWith checks show
// that it exists.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void TestVynLogFile::copiesTheChannel()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("app.log"));
    // Must be installed before copyDebugChannel(), so that it is the handler in place when the log
    // hooks in and can be checked for still receiving messages.
    const QtMessageHandler before = qInstallMessageHandler(channel);
    {
        VynLogFile log(path);
        QString error;
        QVERIFY(log.open(&error));
        log.copyDebugChannel();
        qDebug("Message: hi\nLine: 3");
        qWarning("caf\u00e9");
    }
    // The log is destroyed by now, so this message must reach the earlier handler and stay out of
    // the file.
    qDebug("after the log file went");
    qInstallMessageHandler(before);

    QCOMPARE(shownOnTheChannel, (QStringList{QStringLiteral("Message: hi\nLine: 3"),
                                             QStringLiteral("caf\u00e9"),
                                             QStringLiteral("after the log file went")}));
    const QString stamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    // Anchored at both ends, so extra lines fail. The two-line message arrives on the channel as
    // one message but takes two stamped lines in the file.
    const QRegularExpression expected(QRegularExpression::anchoredPattern(
        stamp + QStringLiteral("Message: hi\n") + stamp + QStringLiteral("Line: 3\n") + stamp
        + QStringLiteral("caf\u00e9\n")));
    const QString written = QString::fromUtf8(contentsOf(path));
    QVERIFY2(expected.match(written).hasMatch(), qPrintable(written));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
}

void TestVynLogFile::staysBelowTheLimit()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("app.log"));
    const qint64 limit = 300;
    VynLogFile log(path, limit);
    QString error;
    QVERIFY(log.open(&error));
    // Each line takes 43 bytes: 24 for the stamp, 18 for the text and one for the line break. At
    // most six fit into 300, so twenty lines cannot all fit in two files and the oldest are
    // dropped.
    for (int i = 0; i < 20; ++i)
        log.write(QStringLiteral("line %1 of the run").arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(contentsOf(path).size() <= limit);
    QVERIFY(contentsOf(path + QStringLiteral(".1")).size() <= limit);
    QVERIFY(contentsOf(path).endsWith("line 19 of the run\n"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".2")));
    // The older file ends where the newer begins.
    const QByteArray newer = contentsOf(path);
    // After the stamp and "line ".
    const int first = newer.mid(29, 2).toInt();
    QVERIFY(contentsOf(path + QStringLiteral(".1"))
                .endsWith(QStringLiteral("line %1 of the run\n").arg(first - 1, 2, 10, QLatin1Char('0')).toUtf8()));

    // Longer than the limit by itself, so rotation alone cannot make room; the entry is cut and
    // ends with a note on the bytes left out.
    log.write(QString(1000, QLatin1Char('x')));
    const QByteArray cut = contentsOf(path);
    QVERIFY(cut.size() <= limit);
    QVERIFY(cut.endsWith(" more bytes not logged]\n"));
}

void TestVynLogFile::unwritableFile()
{
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // A regular file stands where the path needs a folder, so opening fails whatever rights the
    // user running the test has.
    VynLogFile log(folder.filePath(QStringLiteral("file/app.log")));
    QString error;
    QVERIFY(!log.open(&error));
    QVERIFY(!error.isEmpty());
    // Writing after a failed open must simply return; reaching the end of the test is the check.
    log.write(QStringLiteral("goes nowhere"));
}

QTEST_GUILESS_MAIN(TestVynLogFile)
#include "tst_vynlogfile.moc"
