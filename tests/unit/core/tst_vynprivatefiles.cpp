/*
 * Checks that a VynPrivateFiles object takes group and other permissions away from the files of
 * one folder. The test fills a temporary folder, constructs the object on it and reads the modes
 * back, then adds a file while the object is still alive. Later files are handled through the
 * event loop, so the last part has to wait for it.
 */
#include "vynprivatefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Uses lstat, so a link is not followed. The mask drops the file type but keeps the setuid, setgid
// and sticky bits, and a failed lstat gives 0.
static mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

static void makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The mode is set after creation because the umask would cut bits from the one given at
    // creation, turning 0666 into 0644 under a umask of 022.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

class TestVynPrivateFiles : public QObject
{
    Q_OBJECT

private slots:
    // Files there at the start and files that come later become 0600; what a link leads to, and
    // folders, keep their modes.
    void filesBecomeTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("storage"));
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        QVERIFY(QDir().mkdir(folder));
        makeFile(QDir(folder).filePath(QStringLiteral("first.localstorage")), 0644);
        makeFile(QDir(folder).filePath(QStringLiteral(".hidden")), 0666);
        makeFile(outside, 0644);
        QVERIFY(QFile::link(outside, QDir(folder).filePath(QStringLiteral("link"))));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::setPermissions(QDir(folder).filePath(QStringLiteral("sub")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadOther | QFile::ExeOther));

        // The checks follow without any event processing, so files already there must be changed
        // before the constructor returns.
        const VynPrivateFiles files(folder, nullptr);
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral("first.localstorage"))), mode_t(0600));
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral(".hidden"))), mode_t(0600));
        QCOMPARE(modeOf(outside), mode_t(0644));
        QCOMPARE(modeOf(QDir(folder).filePath(QStringLiteral("sub"))), mode_t(0705));

        const QString later = QDir(folder).filePath(QStringLiteral("later.localstorage"));
        makeFile(later, 0644);
        // Processes events while it retries, which lets the object notice the new file.
        QTRY_COMPARE(modeOf(later), mode_t(0600));
        QCOMPARE(modeOf(outside), mode_t(0644));
    }
};

QTEST_GUILESS_MAIN(TestVynPrivateFiles)
#include "tst_vynprivatefiles.moc"
