/*
 * Checks the rules for folders that hold private data. One part creates a folder, one explains why
 * an existing folder is unacceptable, with an empty string for one that will do, and one tightens
 * the mode of a folder the user owns. The tests set real modes, owners and links in temporary
 * folders and compare both the results and the wording of the refusals.
 */
#include "vynprivatefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Reads the mode of the path itself, not of a link's target, and keeps the sticky bit along with
// the permissions. A path that cannot be read gives 0.
static mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class TestVynPrivateFolder : public QObject
{
    Q_OBJECT

private slots:
    void createdForItsOwnerAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("a/b/data"));
        QVERIFY(VynPrivateFolder::create(folder));
        QCOMPARE(modeOf(folder), mode_t(0700));
        // The parents a and a/b did not exist either, so the first call makes the whole path. The
        // second finds the folder there and returns false.
        QVERIFY(!VynPrivateFolder::create(folder));
    }

    // Others may read a data folder, but not change what it holds.
    void refusal_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("owner only") << 0700 << "";
        QTest::newRow("others may read") << 0755 << "";
        QTest::newRow("its group may write")
            << 0770 << "its group may change what it holds, mode 0770";
        // Mode 0777 lets the group write too, but the wider reason is the one reported.
        QTest::newRow("everyone may write")
            << 0777 << "everyone may change what it holds, mode 0777";
        // The sticky bit limits who may delete or rename entries, yet others can still add files,
        // so the folder is refused all the same.
        QTest::newRow("everyone may write, sticky")
            << 01733 << "everyone may change what it holds, mode 1733";
    }

    void refusal()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(mode)) == 0);
        QTEST(VynPrivateFolder::refusal(dir.path()), "refusal");
        // A link leads to what counts.
        const QString link = dir.path() + QStringLiteral("-link");
        // The link lies beside the temporary folder, not inside it, so it is not deleted with the
        // folder and has to be removed separately.
        QVERIFY(QFile::link(dir.path(), link));
        QTEST(VynPrivateFolder::refusal(link), "refusal");
        QFile::remove(link);
    }

    void anotherUsersFolderIsRefused()
    {
        // An ordinary user may not give a folder away with chown.
        if (::geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QTemporaryDir dir;
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
        // Checks the fixed start and the uid, leaving open what the message says between them.
        QVERIFY2(VynPrivateFolder::refusal(dir.path()).startsWith(QStringLiteral("it belongs to ")),
                 qPrintable(VynPrivateFolder::refusal(dir.path())));
        QVERIFY(VynPrivateFolder::refusal(dir.path()).contains(QStringLiteral("uid 65534")));
        QString why;
        // Ownership is refused here with the very text that refusal() gives.
        QVERIFY(!VynPrivateFolder::makeOwnerOnly(dir.path(), &why));
        QCOMPARE(why, VynPrivateFolder::refusal(dir.path()));
    }

    // The runtime's own folder is made its owner's alone; what is not a folder is refused.
    void makeOwnerOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("own"));
        QVERIFY(QDir().mkdir(folder));
        // Set with chmod, since the umask would narrow the mode that mkdir gives.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        QString why;
        QVERIFY(VynPrivateFolder::makeOwnerOnly(folder, &why));
        QCOMPARE(modeOf(folder), mode_t(0700));

        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(folder, link));
        // The link is judged itself, although it leads to a folder that was accepted just before.
        // This differs from refusal(), which follows links.
        QVERIFY(!VynPrivateFolder::makeOwnerOnly(link, &why));
        QCOMPARE(why, QStringLiteral("it is not a folder"));
        QVERIFY(!VynPrivateFolder::makeOwnerOnly(dir.filePath(QStringLiteral("missing")), &why));
        QCOMPARE(why, QStringLiteral("No such file or directory"));
    }
};

QTEST_GUILESS_MAIN(TestVynPrivateFolder)
#include "tst_vynprivatefolder.moc"
