/*
 * Checks that VynFolderWatcher emits changed once for a change, or for a burst of them, below a
 * folder and goes on watching afterwards. init builds a small tree before each row; a test then
 * creates the watcher, attaches a QSignalSpy and changes real files through the helpers. Signals
 * need the event loop, so QTRY_COMPARE awaits those that are due, and a wait of three settle times
 * shows that no further one comes.
 */
#include "vynfolderwatcher.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Makes missing parent folders first, which the new-folder row and the gen files depend on. True
// means that the file opened and took all bytes; they are flushed when file closes on return.
bool write(const QString& path, const QByteArray& contents, QIODevice::OpenMode mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(mode) && file.write(contents) == contents.size();
}

// As an editor saves: the new contents go to a file beside the old one, which then takes its name.
bool replaceByRename(const QString& path, const QByteArray& contents)
{
    const QString fresh = path + QStringLiteral(".new~");
    // The new file is closed by the time it is renamed, and a failed write stops before the
    // rename. The C function is used because QFile::rename does not overwrite an existing file.
    return write(fresh, contents, QIODevice::WriteOnly)
           && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData())
                  == 0;
}

bool touchOnly(const QString& path)
{
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly would empty the file. The time lies 60 seconds
    // ahead, so it differs from the old one even where timestamps are coarse.
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                               QFileDevice::FileModificationTime);
}

}  // namespace

class TestVynFolderWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void changeIsReportedAndStaysWatched_data();
    void changeIsReportedAndStaysWatched();
    void burstIsOneChange();
    void missingFolderWatchesNothing();

private:
    QString path(const QString& relative) const { return m_dir->filePath(relative); }

    // Assigning a new folder destroys the previous one together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTest calls this before each data row, so no row sees the changes of another. The tree has a
// file at the top, one two folders down and one in a hidden folder.
void TestVynFolderWatcher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(write(path(QStringLiteral("index.html")), "<p>1</p>", QIODevice::WriteOnly));
    QVERIFY(write(path(QStringLiteral("js/deep/app.js")), "var a = 1;", QIODevice::WriteOnly));
    QVERIFY(write(path(QStringLiteral(".hidden/style.css")), "p {}", QIODevice::WriteOnly));
}

// NewFile and NewFolder are carried out alike; they differ in the path, whose folders do not exist
// yet for NewFolder.
enum class Change { EditInPlace, TouchOnly, ReplaceByRename, NewFile, NewFolder, Delete };
Q_DECLARE_METATYPE(Change)

void TestVynFolderWatcher::changeIsReportedAndStaysWatched_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("file");       // what the change acts on
    QTest::addColumn<QString>("editAfter");  // a file edited afterwards, which must still count
    QTest::addColumn<bool>("holdOpen");      // another program keeps the old file open meanwhile

    QTest::newRow("edit-in-place") << Change::EditInPlace << "index.html" << "index.html" << false;
    QTest::newRow("edit-deep") << Change::EditInPlace << "js/deep/app.js" << "js/deep/app.js"
                               << false;
    QTest::newRow("edit-hidden-folder") << Change::EditInPlace << ".hidden/style.css"
                                        << ".hidden/style.css" << false;
    QTest::newRow("touch-only") << Change::TouchOnly << "index.html" << "index.html" << false;
    QTest::newRow("replace-by-rename") << Change::ReplaceByRename << "index.html" << "index.html"
                                       << false;
    QTest::newRow("replace-deep-by-rename") << Change::ReplaceByRename << "js/deep/app.js"
                                            << "js/deep/app.js" << false;
    // The old file lives on while it is open, so its watch would stay on it, not on the new file.
    QTest::newRow("replace-while-open") << Change::ReplaceByRename << "index.html" << "index.html"
                                        << true;
    QTest::newRow("new-file") << Change::NewFile << "second.html" << "second.html" << false;
    // Two folders and a file appear here, yet one signal is expected; the edit afterwards shows
    // that the new folders are watched too.
    QTest::newRow("new-folder") << Change::NewFolder << "pages/new/third.html"
                                << "pages/new/third.html" << false;
    // The deleted file cannot be edited again, so the second change goes to another one.
    QTest::newRow("delete") << Change::Delete << "js/deep/app.js" << "index.html" << false;
}

void TestVynFolderWatcher::changeIsReportedAndStaysWatched()
{
    QFETCH(Change, change);
    QFETCH(QString, file);
    QFETCH(QString, editAfter);
    QFETCH(bool, holdOpen);

    // Stays open until the function returns, so in the replace-while-open row the old file
    // outlives its name during both changes.
    QFile old(path(file));
    if (holdOpen)
        QVERIFY(old.open(QIODevice::ReadOnly));
    VynFolderWatcher watcher(m_dir->path(), nullptr);
    QVERIFY(watcher.unwatched().isEmpty());
    QSignalSpy changed(&watcher, &VynFolderWatcher::changed);

    const QString target = path(file);
    switch (change) {
    case Change::EditInPlace:
        QVERIFY(write(target, "// more\n", QIODevice::Append));
        break;
    case Change::TouchOnly:
        QVERIFY(touchOnly(target));
        break;
    case Change::ReplaceByRename:
        QVERIFY(replaceByRename(target, "replaced"));
        break;
    case Change::NewFile:
    case Change::NewFolder:
        QVERIFY(write(target, "new", QIODevice::WriteOnly));
        break;
    case Change::Delete:
        QVERIFY(QFile::remove(target));
        break;
    }
    // The first signal must have arrived before the second edit, or the two changes could merge
    // into one.
    QTRY_COMPARE(changed.count(), 1);

    QVERIFY(write(path(editAfter), "// again\n", QIODevice::Append));
    QTRY_COMPARE(changed.count(), 2);
}

void TestVynFolderWatcher::burstIsOneChange()
{
    VynFolderWatcher watcher(m_dir->path(), nullptr);
    QSignalSpy changed(&watcher, &VynFolderWatcher::changed);
    // The loop never returns to the event loop, so the traces of all 60 changes pile up before the
    // watcher can act on them.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(write(path(QStringLiteral("index.html")), "x", QIODevice::Append));
        QVERIFY(replaceByRename(path(QStringLiteral("js/deep/app.js")), QByteArray::number(i)));
        QVERIFY(write(path(QStringLiteral("gen/%1.js").arg(i)), "y", QIODevice::WriteOnly));
    }
    QTRY_COMPARE(changed.count(), 1);
    // QTRY_COMPARE stops as soon as the count is 1; this wait gives a late second signal time to
    // show up.
    QTest::qWait(VynFolderWatcher::settleMs * 3);
    QCOMPARE(changed.count(), 1);
}

void TestVynFolderWatcher::missingFolderWatchesNothing()
{
    // The parent folder exists and is changed below, so the count of 0 shows that the watcher does
    // not turn to it instead. The missing folder is not listed as unwatched either.
    VynFolderWatcher watcher(path(QStringLiteral("no-such-folder")), nullptr);
    QSignalSpy changed(&watcher, &VynFolderWatcher::changed);
    QVERIFY(write(path(QStringLiteral("index.html")), "x", QIODevice::Append));
    QTest::qWait(VynFolderWatcher::settleMs * 3);
    QCOMPARE(changed.count(), 0);
    QVERIFY(watcher.unwatched().isEmpty());
}

QTEST_GUILESS_MAIN(TestVynFolderWatcher)
#include "tst_vynfolderwatcher.moc"
