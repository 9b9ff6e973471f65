/*
 * Runs the package description code against small manifests and compares its text with fixed
 * results. Each manifest is built as JSON and read by VynAppManifest::fromJson, then handed to
 * synopsis() for the one-line summary or to field() for the whole text, while wrap() is tried
 * directly on plain strings. The slots ending in _data fill tables, and Qt Test runs the slot of
 * the same name once for each row. No state is shared between rows.
 */
#include "vynpackagedescription.h"

#include <QtTest>

// A manifest of `name` with `description` (none when empty).
static VynAppManifest manifest(const QString& name, const QString& description)
{
    QJsonObject object{ { QStringLiteral("id"), QStringLiteral("org.example.app") },
                        { QStringLiteral("name"), name },
                        { QStringLiteral("version"), QStringLiteral("1.0") } };
    // An empty description leaves the key out altogether, so the manifest has no description
    // rather than an empty one.
    if (!description.isEmpty())
        object.insert(QStringLiteral("description"), description);
    QString error;
    const auto read = VynAppManifest::fromJson(QJsonDocument(object).toJson(), &error);
    // QVERIFY returns without a value, which a function returning a manifest cannot do, so a
    // manifest that is not accepted ends the whole run here.
    if (!read)
        qFatal("%s", qPrintable(error));
    return *read;
}

class TstVynPackageDescription : public QObject
{
    Q_OBJECT

private slots:
    void synopsis_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("synopsis");
        // This text is 91 characters long.
        const QString longText = QStringLiteral("Keeps notes, lists, plans and pictures of "
                                                "everything that an example needs to keep for long");
        QTest::newRow("the description") << "Notes" << "lists, plans and notes"
                                         << "lists, plans and notes";
        QTest::newRow("none: made of the name") << "Notes" << ""
                                                << "desktop application Notes on the Vyn runtime";
        QTest::newRow("one that begins with the package's name")
            << "Notes" << "Notes keeps your notes" << "desktop application Notes on the Vyn runtime";
        QTest::newRow("one that begins with an article")
            << "Notes" << "A place for notes" << "desktop application Notes on the Vyn runtime";
        QTest::newRow("one longer than a line") << "Notes" << longText
                                                << "desktop application Notes on the Vyn runtime";
        QTest::newRow("one word") << "Notes" << "notes"
                                  << "desktop application Notes on the Vyn runtime";
        // With this name of 61 characters the usual sentence would take 20 + 61 + 19 = 100
        // characters, so the name is dropped and 38 remain.
        QTest::newRow("a name too long for it")
            << "An Application With A Rather Long Name For Its Debian Package" << ""
            << "desktop application on the Vyn runtime";
    }

    void synopsis()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, synopsis);
        QCOMPARE(VynPackageDescription::synopsis(manifest(name, description)), synopsis);
    }

    // The description that does not fit the synopsis opens the extended description; every line
    // fits, after one space, and paragraphs are separated as Debian separates them.
    void extendedDescriptionIsWrapped()
    {
        const QString description = QStringLiteral(
            "Keeps notes, lists, plans and pictures of everything that an example needs to keep "
            "for a long time, sorted and searchable");
        const QString name = QStringLiteral("An Application With A Rather Long Name For Its Package");
        // The first line is the synopsis and the rest is the extended description.
        const QStringList lines =
            VynPackageDescription::field(manifest(name, description)).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("desktop application on the Vyn runtime"));
        // A single separator line means exactly two paragraphs.
        QCOMPARE(lines.count(QStringLiteral(" .")), 1);
        QStringList words;
        for (const QString& line : lines.mid(1)) {
            // The width includes the leading space.
            QVERIFY2(line.size() <= VynPackageDescription::maximumWidth, qPrintable(line));
            // Debian shows a line that starts with two spaces as it stands, without reflowing it,
            // so one space is the rule.
            QVERIFY2(line.startsWith(QLatin1Char(' ')) && !line.startsWith(QStringLiteral("  ")),
                     qPrintable(line));
            // Dropping the separator and each leading space undoes the wrapping, so the joined
            // words show that no word was lost and that the second paragraph begins with the name.
            if (line != QLatin1String(" ."))
                words << line.mid(1);
        }
        QVERIFY(words.join(QLatin1Char(' ')).startsWith(description + QStringLiteral(" ") + name));
    }

    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        // The text is exactly 5 characters, so the width itself still fits.
        QTest::newRow("fits") << "a b c" << 5 << QStringList{ QStringLiteral("a b c") };
        QTest::newRow("breaks at spaces") << "aa bb cc" << 5
                                          << QStringList{ QStringLiteral("aa bb"), QStringLiteral("cc") };
        // A word of 7 letters stays whole on its own line even though the width is 4.
        QTest::newRow("a word longer than a line") << "a bbbbbbb c" << 4
            << QStringList{ QStringLiteral("a"), QStringLiteral("bbbbbbb"), QStringLiteral("c") };
        QTest::newRow("runs of white space") << "  a \n b  " << 10 << QStringList{ QStringLiteral("a b") };
        // Empty text gives an empty list, not a list with one empty line.
        QTest::newRow("nothing") << "" << 10 << QStringList();
    }

    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(VynPackageDescription::wrap(text, width), lines);
    }
};

QTEST_GUILESS_MAIN(TstVynPackageDescription)
#include "tst_vynpackagedescription.moc"
