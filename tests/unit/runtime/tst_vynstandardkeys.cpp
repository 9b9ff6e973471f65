#include "vynstandardkeys.h"
#include "vyntestsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QtTest>

class TestVynStandardKeys : public QObject
{
    Q_OBJECT

private slots:
    void onOffscreenPlatform_data();
    void onOffscreenPlatform();
    void everyKeyHasABinding();
    void documentedTableIsTheRuntimes();
};

void TestVynStandardKeys::onOffscreenPlatform_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    // The offscreen platform, like X11 without a desktop environment, binds nothing to these.
    QTest::newRow("63-save-as") << 63 << "Ctrl+Shift+S";
    QTest::newRow("64-preferences") << 64 << "Ctrl+,";
    QTest::newRow("65-quit") << 65 << "Ctrl+Q";
    QTest::newRow("40-start-of-block") << 40 << "Ctrl+Up";
    QTest::newRow("60-delete-end-of-line") << 60 << "Ctrl+K";
    QTest::newRow("67-deselect") << 67 << "Ctrl+Shift+A";
    QTest::newRow("68-delete-complete-line") << 68 << "Ctrl+Shift+K";
    QTest::newRow("69-backspace") << 69 << "Backspace";
    // Where the platform has a binding, its own stays, even when the table's differs.
    QTest::newRow("3-open") << 3 << "Ctrl+O";
    QTest::newRow("4-close-platform-first") << 4 << "Ctrl+F4";
    QTest::newRow("12-redo-platform-first") << 12 << "Ctrl+Y";
    QTest::newRow("15-refresh") << 15 << "F5";
    // No binding at all.
    QTest::newRow("0-unknown-key") << 0 << "";
    QTest::newRow("71-past-the-end") << 71 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestVynStandardKeys::onOffscreenPlatform()
{
    QFETCH(int, number);
    QFETCH(QString, expected);

    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QCOMPARE(VynStandardKeys::sequenceFor(number).toString(QKeySequence::PortableText), expected);
}

void TestVynStandardKeys::everyKeyHasABinding()
{
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = static_cast<QKeySequence::StandardKey>(keys.value(i));
        if (key == QKeySequence::UnknownKey)
            continue;
        QVERIFY2(!VynStandardKeys::fallbackFor(key).isEmpty(), keys.key(i));
        QVERIFY2(!VynStandardKeys::sequenceFor(key).isEmpty(), keys.key(i));
    }
}

// docs/api.md lists the table row by row: | number | name | `key` |
void TestVynStandardKeys::documentedTableIsTheRuntimes()
{
    QFile reference(QStringLiteral(VYN_API_REFERENCE));
    QVERIFY(reference.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(reference.readAll());
    const QRegularExpression row(
        QStringLiteral("^\\| (\\d+) \\| (\\w+) \\| `([^`]+)` \\|$"),
        QRegularExpression::MultilineOption);

    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    QSet<int> documented;
    for (auto match = row.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch entry = match.next();
        const int number = entry.captured(1).toInt();
        QCOMPARE(entry.captured(2), QString::fromLatin1(keys.valueToKey(number)));
        QCOMPARE(QKeySequence(entry.captured(3), QKeySequence::PortableText),
                 VynStandardKeys::fallbackFor(static_cast<QKeySequence::StandardKey>(number)));
        documented.insert(number);
    }
    QCOMPARE(documented.size(), keys.keyCount() - 1);  // every key but UnknownKey
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynStandardKeys>(argc, argv);
}

#include "tst_vynstandardkeys.moc"
