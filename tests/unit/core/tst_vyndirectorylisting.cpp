/*
 * Checks which names VynDirectoryListing::names gives for a folder and in what order, against
 * lists written out by hand and against QDir::entryList on the same folder. Each test fills a
 * temporary folder of its own, and most turn a set of four options into a QDir filter through
 * filterFor before they ask for the names. The last test takes search permission away from other
 * users and then changes the effective user, so its folder has to be complete before the switch.
 */
#include "vyndirectorylisting.h"
#include "vynfilefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using VynFileFixture::touch;

// A folder of every kind of entry the filters tell apart, with names that only a case-sensitive
// order keeps apart.
void makeFixture(const QString& dir)
{
    for (const char* name : {"b.txt", "B.txt", "a.txt", ".hidden", "10", "9"})
        touch(dir + QLatin1Char('/') + QLatin1String(name));
    // The checks return from the function they stand in, which is why this helper gives back
    // nothing.
    QVERIFY(QDir(dir).mkpath(QStringLiteral("sub")));
    QVERIFY(QDir(dir).mkpath(QStringLiteral(".hiddendir")));
    // The link targets are relative, so they are resolved from the folder that holds the link and
    // work in whatever temporary folder is passed.
    QVERIFY(QFile::link(QStringLiteral("sub"), dir + QStringLiteral("/linkdir")));
    QVERIFY(QFile::link(QStringLiteral("a.txt"), dir + QStringLiteral("/linkfile")));
    // A link without a target and a pipe are what QDir counts as system entries; without them the
    // rows for system entries would have nothing extra to show.
    QVERIFY(QFile::link(QStringLiteral("nowhere"), dir + QStringLiteral("/dangling")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo")).constData(), 0600), 0);
}

// The names in `text` (UTF-8), separated by spaces.
QStringList words(const char* text)
{
    // Two spaces in a row would give an empty name, so the rows put exactly one between names.
    return QString::fromUtf8(text).split(QLatin1Char(' '));
}

// Four flags of one type in a fixed order: files, directories, hidden, system. A swapped pair
// still compiles, so check the order when adding a row.
VynDirectoryListing::Options options(bool files, bool directories, bool hidden, bool system)
{
    VynDirectoryListing::Options result;
    result.files = files;
    result.directories = directories;
    result.hidden = hidden;
    result.system = system;
    return result;
}

}  // namespace

// QTest::addColumn and QFETCH need the type known to the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(VynDirectoryListing::Options)

class TstVynDirectoryListing : public QObject
{
    Q_OBJECT

private slots:
    void sortsByUtf16CodeUnits_data();
    void sortsByUtf16CodeUnits();
    void filtersAndOrderMatchTheToolkitsListing_data();
    void filtersAndOrderMatchTheToolkitsListing();
    void noDirectoryGivesNothing();
    void readableWithoutSearchPermission_data();
    void readableWithoutSearchPermission();
};

void TstVynDirectoryListing::sortsByUtf16CodeUnits_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("capitals before small letters") << words("b B a A") << words("A B a b");
    // The character '1' (0x31) is below '9' (0x39), so "10" comes before "9"; '-' (0x2D) comes
    // before both and '_' (0x5F) after them.
    QTest::newRow("digits and punctuation by character, not by number")
        << words("_x 10 9 -y") << words("-y 10 9 _x");
    // U+1F600 is the pair D83D DE00, below the single unit FF21 of U+FF21, though above it as a
    // code point.
    QTest::newRow("letters beyond ASCII by UTF-16 code unit")
        << words("\xef\xbc\xa1 \xf0\x9f\x98\x80 \xc3\xa9 z")
        << words("z \xc3\xa9 \xf0\x9f\x98\x80 \xef\xbc\xa1");
}

void TstVynDirectoryListing::sortsByUtf16CodeUnits()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : names)
        touch(dir.filePath(name));
    // The folder holds nothing but these files, so a name lost or added fails here as well as a
    // wrong order.
    QCOMPARE(VynDirectoryListing::names(dir.path(), QDir::Files | QDir::NoDotAndDotDot), expected);
}

void TstVynDirectoryListing::filtersAndOrderMatchTheToolkitsListing_data()
{
    // There is no column for the expected names: what QDir lists for the same folder and filter is
    // the expectation.
    QTest::addColumn<VynDirectoryListing::Options>("listing");
    QTest::newRow("everything but hidden and system entries")
        << options(false, false, false, false);
    QTest::newRow("files only") << options(true, false, false, false);
    QTest::newRow("directories only, links left out") << options(false, true, false, false);
    QTest::newRow("directories over files") << options(true, true, false, false);
    QTest::newRow("hidden entries") << options(false, false, true, false);
    QTest::newRow("hidden directories") << options(false, true, true, false);
    QTest::newRow("system entries") << options(false, false, false, true);
    QTest::newRow("hidden files and system entries") << options(true, false, true, true);
}

void TstVynDirectoryListing::filtersAndOrderMatchTheToolkitsListing()
{
    QFETCH(VynDirectoryListing::Options, listing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeFixture(dir.path());
    const QDir::Filters filter = VynDirectoryListing::filterFor(listing);
    const QStringList names = VynDirectoryListing::names(dir.path(), filter);
    // Two empty lists would compare equal, so an empty result has to fail before the comparison.
    QVERIFY(!names.isEmpty());
    // QDir::Name without IgnoreCase or LocaleAware compares case-sensitively, which puts B.txt
    // before a.txt and a.txt before b.txt.
    QCOMPARE(names, QDir(dir.path()).entryList(filter, QDir::Name));
}

void TstVynDirectoryListing::noDirectoryGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeFixture(dir.path());
    // A regular file, a link to one, a link to nothing, a pipe and a missing name: each has to end
    // in an empty list. An open that waited for a writer on the pipe would hang the test here.
    for (const char* path : {"a.txt", "linkfile", "dangling", "fifo", "missing"})
        QCOMPARE(VynDirectoryListing::names(dir.filePath(QLatin1String(path)),
                                            QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
}

// A folder that may be read but not searched: its names are there, its entries cannot be looked
// at, so what they are comes from the listing itself.
void TstVynDirectoryListing::readableWithoutSearchPermission_data()
{
    QTest::addColumn<VynDirectoryListing::Options>("listing");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everything") << options(false, false, false, false)
                                << words("a.txt linkfile sub");
    // The link counts as a file here, although what it points to cannot be looked up without
    // search permission; the next row leaves it out of the directories.
    QTest::newRow("files only") << options(true, false, false, false) << words("a.txt linkfile");
    QTest::newRow("directories only, links left out") << options(false, true, false, false)
                                                      << words("sub");
    QTest::newRow("hidden entries") << options(false, false, true, false)
                                    << words(".hidden a.txt linkfile sub");
}

void TstVynDirectoryListing::readableWithoutSearchPermission()
{
    QFETCH(VynDirectoryListing::Options, listing);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked + QStringLiteral("/sub")));
    touch(locked + QStringLiteral("/a.txt"));
    touch(locked + QStringLiteral("/.hidden"));
    QVERIFY(QFile::link(QStringLiteral("a.txt"), locked + QStringLiteral("/linkfile")));
    // QTemporaryDir makes its folder for the owner alone, so another user has to be let through it
    // to reach `locked`.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The last digit, 4, lets other users read the names but not search the folder. The entries
    // are made before this, and the mode is set before the switch, since nobody does not own the
    // folder.
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0744), 0);
    // Root reads and searches any folder: the listing runs as another user.
    const bool root = VynFileFixture::runsAsRoot();
    // Stays in scope through the comparison, so the listing runs under this user. Being declared
    // after `dir`, it is destroyed before the temporary folder is removed.
    const VynFileFixture::EffectiveUser nobody(VynFileFixture::nobody);
    // Without root no switch is expected, so a row is skipped just when root failed to become the
    // other user.
    if (root && !nobody.switched())
        QSKIP("cannot run as another user");
    QCOMPARE(VynDirectoryListing::names(locked, VynDirectoryListing::filterFor(listing)), expected);
}

// The main function made here uses QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TstVynDirectoryListing)
#include "tst_vyndirectorylisting.moc"
