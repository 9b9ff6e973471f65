/*
 * Fills a temporary folder with entries that differ in owner, age and kind, runs
 * VynTemporaryFile::removeStale over it once and compares the listing with the names expected to
 * survive. The file names carry the boot, the process namespace and a process id, taken from a
 * child that has ended or from the test itself, so both dead and live owners are real.
 */
#include "vyntemporaryfile.h"

#include "core/vynfilefixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <sys/wait.h>

using namespace VynFileFixture;

class TstVynTemporaryFile : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyStaleTemporaryFilesOfOurs();
};

// Only our own leftovers go: a file named as ours, of this user, whose process is gone, or one
// made elsewhere (another boot or process namespace) that has not changed for a day.
void TstVynTemporaryFile::removesOnlyStaleTemporaryFilesOfOurs()
{
    QTemporaryDir dir;
    const pid_t gone = ::fork();
    // _exit skips destructors, so the child does not delete the folder through its own copy of
    // dir.
    if (gone == 0)
        ::_exit(0);
    QVERIFY(gone > 0);
    // Until it is reaped, the ended child still holds its process id and would look alive to a
    // check by id.
    QCOMPARE(::waitpid(gone, nullptr, 0), gone);
    QFile bootId(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    QVERIFY(bootId.open(QIODevice::ReadOnly));
    char ns[64];
    // readlink adds no terminating zero, hence the explicit length below. The text has the form
    // pid:[123], of which the tag keeps the digits.
    const ssize_t nsLength = ::readlink("/proc/self/ns/pid", ns, sizeof ns);
    QVERIFY(nsLength > 0);
    const QByteArray nsText(ns, int(nsLength));
    const QByteArray tag = bootId.read(8) + '-'
        + nsText.mid(nsText.indexOf('[') + 1, nsText.indexOf(']') - nsText.indexOf('[') - 1);
    const QByteArray goneName = ".vyn-write-" + tag + '-' + QByteArray::number(gone) + "-";
    const QByteArray liveName = ".vyn-write-" + tag + '-' + QByteArray::number(::getpid()) + "-";
    const auto make = [&dir](const QByteArray& name, qint64 ageSeconds) {
        const QByteArray path = native(dir.path()) + '/' + name;
        QVERIFY(writeRaw(path, "partial"));
        const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - ageSeconds, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    make(goneName + "stale", 0);
    make(".vyn-write-00000000-1-1-earlierboot", 2 * 24 * 3600);
    make(liveName + "live", 120);
    make(".vyn-write-00000000-1-1-recentotherboot", 3600);
    make(".vyn-write-unparsed", 2 * 24 * 3600);
    make("ordinary.txt", 2 * 24 * 3600);
    make(goneName + "linked", 120);
    QCOMPARE(::link(native(dir.filePath(QString::fromLatin1(goneName + "linked"))).constData(),
                    native(dir.filePath(QStringLiteral("other-name"))).constData()),
             0);
    QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(goneName + "folder")));
    QVERIFY(QFile::link(QStringLiteral("ordinary.txt"),
                        dir.filePath(QString::fromLatin1(goneName + "link"))));
    if (runsAsRoot()) {
        make(goneName + "nobodys", 120);
        QCOMPARE(::chown((native(dir.path()) + '/' + goneName + "nobodys").constData(), nobody,
                         nobody),
                 0);
    }
    // Taken before the sweep, so the entry that needs root is expected just when it was made. The
    // names ending in stale and earlierboot match no alternative, which leaves the two removals
    // counted below.
    const QStringList kept = allEntries(dir.path()).filter(QRegularExpression(
        QStringLiteral("live|recentotherboot|unparsed|ordinary|linked|other-name|folder|link$|"
                       "nobodys")));

    QCOMPARE(VynTemporaryFile::removeStale(dir.path()), 2);
    QCOMPARE(allEntries(dir.path()), kept);
}

QTEST_APPLESS_MAIN(TstVynTemporaryFile)
#include "tst_vyntemporaryfile.moc"
