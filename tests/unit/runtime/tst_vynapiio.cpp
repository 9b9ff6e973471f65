/*
 * Tests the file service's calls that get their path from a file dialog, with a timer answering
 * the modal dialog while the call under test is still blocked in it. A test arms a DialogAnswerer,
 * makes the call, then compares both the returned value and the record of what the dialog showed.
 * The tests share one service object, a directory of fixture files and a temporary working
 * directory, all prepared in initTestCase(). Qt Test runs the slots in the order they are
 * declared, and that order matters here: the first test needs a toolkit that has not yet visited a
 * directory, and the last one deletes the main window.
 */
#include "vynapiio.h"
#include "vynapp.h"
#include "vyncall.h"
#include "vynfiledialogs.h"
#include "vynstandardpaths.h"
#include "vyntestdocument.h"
#include "vyntestsupport.h"
#include "vynwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a file dialog showed when it was answered.
struct ShownDialog
{
    // Stays false until a dialog has been answered, so a test can also prove that no dialog came
    // up.
    bool shown = false;
    QString title;
    QString kind;  // "save", "open", "open several" or "directory"
    QString directory;
    QString fileName;
    // A QPointer, because the record outlives the dialog and may outlive the parent window; it
    // turns null if that window is destroyed.
    QPointer<QWidget> parent;
};

// Answers the next modal file dialog from inside its event loop: types `answer` into its file name
// field and accepts, or rejects it when `answer` is empty.
class DialogAnswerer
{
public:
    // Must be constructed before the call that opens the dialog, since that call does not return
    // until the dialog closes. The timer keeps running through the dialog's nested event loop,
    // which is what lets the answer arrive. An empty `answer` means cancel, so a test cannot use
    // this class to accept an empty file name.
    explicit DialogAnswerer(const QString& answer)
    {
        m_timer.setInterval(10);
        // The lambda holds `this`, so the object has to stay where it was built; the QTimer member
        // already makes it impossible to copy.
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is up, or while some other kind of modal widget is
            // active, do nothing and leave the timer running for the next try.
            if (!dialog)
                return;
            // Stopping first limits each answerer to one dialog. A test that expects a second
            // dialog needs a second answerer, and the used one cannot interfere with it.
            m_timer.stop();
            // Recorded before answering, because typing the answer overwrites the suggested file
            // name and closing the dialog lets the blocked call go on and dispose of it.
            record(dialog);
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            nameField(dialog)->setText(answer);
            // QFileDialog::accept() is protected, so it is called by name through the meta-object.
            // Going through accept() keeps Qt's own handling of the typed text, such as splitting
            // several quoted names.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        m_timer.start();
    }

    const ShownDialog& shown() const { return m_shown; }

private:
    // Finds the field by the object name it has inside Qt's own widget dialog. A native platform
    // dialog has no such child, so these tests depend on the widget version being used.
    static QLineEdit* nameField(QFileDialog* dialog)
    {
        return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    static QString kindOf(const QFileDialog* dialog)
    {
        // The accept mode is tested before the file mode, so a save dialog is reported as "save"
        // whatever file mode it has.
        if (dialog->acceptMode() == QFileDialog::AcceptSave)
            return QStringLiteral("save");
        if (dialog->fileMode() == QFileDialog::ExistingFiles)
            return QStringLiteral("open several");
        if (dialog->fileMode() == QFileDialog::ExistingFile)
            return QStringLiteral("open");
        // A directory dialog is recognised by its option to show directories only, not by its file
        // mode; one opened without that option would be reported as "unexpected" and fail the
        // comparison.
        if (dialog->testOption(QFileDialog::ShowDirsOnly))
            return QStringLiteral("directory");
        return QStringLiteral("unexpected");
    }

    void record(QFileDialog* dialog)
    {
        m_shown.shown = true;
        m_shown.title = dialog->windowTitle();
        m_shown.kind = kindOf(dialog);
        m_shown.directory = dialog->directory().absolutePath();
        m_shown.fileName = nameField(dialog)->text();
        m_shown.parent = dialog->parentWidget();
    }

    QTimer m_timer;
    ShownDialog m_shown;
};

// Defined before cancelledResult, which copies it: constants in one source file are initialised
// from top to bottom.
const QString cancelledMessage = QStringLiteral("No file was chosen: the dialog was cancelled");

// What reading or writing gives when the dialog that asks for the path is cancelled.
const QVariantMap cancelledResult{{QStringLiteral("success"), false},
                                  {QStringLiteral("error"), QStringLiteral("cancelled")},
                                  {QStringLiteral("message"), cancelledMessage}};

// Brings a path to the form QDir::absolutePath() reports, so that "/home/docs/" compares equal to
// "/home/docs". One slash at most is removed.
QString withoutSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

}  // namespace

// Members are initialised in declaration order, so m_document has to stay above m_io, which is
// built from it and is destroyed before it.
class TstVynApiIO : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listingWithoutPathAsksForDirectory();
    void browseFiles_data();
    void browseFiles();
    void browseDirectoriesAlwaysChoosesDirectory();
    void typeWithoutDialogAnswersAtOnce_data();
    void typeWithoutDialogAnswersAtOnce();
    void readingWithoutPathAsksForFile();
    void readingWithoutPathReadsFirstOfSeveral();
    void callWithoutPathAsksOnceStarted();
    void writingWithoutPathAsksForName();
    void dialogOutlivesItsParent_data();
    void dialogOutlivesItsParent();
    void dialogsLoseTheirParentWithTheMainWindow();

private:
    VynApiIO* io() { return &m_io; }
    QString fixture(const QString& name) const { return m_fixtures.filePath(name); }

    VynTestDocument m_document;
    VynApiIO m_io{m_document, nullptr};
    QTemporaryDir m_fixtures;
    QTemporaryDir m_workingDirectory;
};

void TstVynApiIO::initTestCase()
{
    // The main window may appear only once the event loop runs, so this polls for it. The later
    // check of the dialog's parent needs it to exist.
    QTRY_VERIFY(vynTestApp().mainWindow());
    // The documents directory is where a dialog without a path is expected to start, and a dialog
    // can show it as its directory only if it exists.
    QVERIFY(QDir().mkpath(VynStandardPaths::userDocsPath()));
    // Gives relative and empty start paths a known, empty place to resolve to.
    QVERIFY(QDir::setCurrent(m_workingDirectory.path()));
    for (const QString& name :
         QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}) {
        // Each file holds its own name, for example "b.txt contents", so the data read back shows
        // which file was chosen.
        QFile file(fixture(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8() + " contents");
    }
    QVERIFY(QDir(m_fixtures.path()).mkdir(QStringLiteral("folder")));
    // Opening for writing is enough to create the file. It is the folder's single entry, and it is
    // a file rather than a directory, which the listing test relies on.
    QFile listed(fixture(QStringLiteral("folder/inside.txt")));
    QVERIFY(listed.open(QIODevice::WriteOnly));
}

// Runs first: the dialog's empty start path means the working directory until a dialog has been
// accepted somewhere, after which the toolkit starts in the last directory visited.
void TstVynApiIO::listingWithoutPathAsksForDirectory()
{
    QStringList names;
    {
        const DialogAnswerer cancel{QString()};
        // An empty path makes the call ask for a directory. Cancelling gives an empty list, with
        // no separate sign of the cancellation.
        names = io()->listDirectory(QString());
        QVERIFY(cancel.shown().shown);
        QCOMPARE(cancel.shown().title, QStringLiteral("Choose Directory"));
        QCOMPARE(cancel.shown().directory, m_workingDirectory.path());
        QCOMPARE(cancel.shown().kind, QStringLiteral("directory"));
    }
    QCOMPARE(names, QStringList());

    const DialogAnswerer choose(fixture(QStringLiteral("folder")));
    // The options reach both the dialog and the listing: the caption replaces the default title,
    // and with "directories" set the chosen folder lists as empty because it holds just a file.
    names = io()->listDirectory(QVariantMap{{QStringLiteral("caption"), QStringLiteral("Pick")},
                                            {QStringLiteral("directories"), true}});
    QCOMPARE(choose.shown().title, QStringLiteral("Pick"));
    QCOMPARE(names, QStringList());

    // The answerer above is still alive but has stopped its timer, so this one alone answers the
    // next dialog. Without the option the same folder now lists its file.
    const DialogAnswerer again(fixture(QStringLiteral("folder")));
    QCOMPARE(io()->listDirectory(QString()), QStringList{QStringLiteral("inside.txt")});
}

void TstVynApiIO::browseFiles_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QVariantMap>("result");

    // The expected directory is compared with an absolute path that has no trailing slash, so the
    // slash is removed here once for all rows.
    const QString docs = withoutSlash(VynStandardPaths::userDocsPath());
    const QString dir = m_fixtures.path();
    const QString a = fixture(QStringLiteral("a.txt"));
    const QString b = fixture(QStringLiteral("b.txt"));
    const QString c = fixture(QStringLiteral("c.txt"));
    const QVariantMap cancelled{{QStringLiteral("success"), false},
                                {QStringLiteral("selectedFile"), QString()},
                                {QStringLiteral("error"), QStringLiteral("cancelled")},
                                {QStringLiteral("message"), cancelledMessage}};

    // A missing type means save. The file to be saved must not exist yet: saving over an existing
    // one can bring up Qt's overwrite question, which the answerer, its timer stopped by then,
    // would leave open.
    QTest::newRow("no options: save dialog in the documents directory")
        << QVariantMap() << docs + QStringLiteral("/new.txt") << "Save File"
        << "save" << docs << ""
        << QVariantMap{{QStringLiteral("success"), true},
                       {QStringLiteral("selectedFile"), docs + QStringLiteral("/new.txt")}};
    QTest::newRow("save cancelled")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("save")}} << ""
        << "Save File"
        << "save" << docs << "" << cancelled;
    QTest::newRow("default file name fills in the name in the documents directory")
        << QVariantMap{{QStringLiteral("defaultFileName"), QStringLiteral("name.txt")}} << ""
        << "Save File"
        << "save" << docs << "name.txt" << cancelled;
    // The path supplies both parts: "other.txt" fills the name field and its directory becomes the
    // start directory, leaving no use for the default name.
    QTest::newRow("path wins over the default file name")
        << QVariantMap{{QStringLiteral("path"), dir + QStringLiteral("/other.txt")},
                       {QStringLiteral("defaultFileName"), QStringLiteral("name.txt")}}
        << ""
        << "Save File"
        << "save" << dir << "other.txt" << cancelled;
    // The result has no "selectedFiles" although multiFile is set, and the mixed-case type is
    // accepted. The path names an existing directory, so the name field starts empty.
    QTest::newRow("save ignores multiFile")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("Save")},
                       {QStringLiteral("multiFile"), true},
                       {QStringLiteral("path"), dir}}
        << fixture(QStringLiteral("d.txt")) << "Save File"
        << "save" << dir << ""
        << QVariantMap{{QStringLiteral("success"), true},
                       {QStringLiteral("selectedFile"), fixture(QStringLiteral("d.txt"))}};
    QTest::newRow("open written in capitals")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("OPEN")},
                       {QStringLiteral("path"), dir}}
        << a << "Open File"
        << "open" << dir << ""
        << QVariantMap{{QStringLiteral("success"), true}, {QStringLiteral("selectedFile"), a}};
    QTest::newRow("open with a caption")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("Open")},
                       {QStringLiteral("path"), dir},
                       {QStringLiteral("caption"), QStringLiteral("Load it")}}
        << ""
        << "Load it"
        << "open" << dir << "" << cancelled;
    // Several files are typed as quoted names separated by spaces and resolved against the
    // dialog's directory. "selectedFile" repeats the first of the list, here a.txt, for callers
    // that look at one file.
    QTest::newRow("open several files")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("open")},
                       {QStringLiteral("multiFile"), true},
                       {QStringLiteral("path"), dir}}
        << "\"a.txt\" \"b.txt\" \"c.txt\""
        << "Open File"
        << "open several" << dir << ""
        << QVariantMap{{QStringLiteral("success"), true},
                       {QStringLiteral("selectedFile"), a},
                       {QStringLiteral("selectedFiles"), QStringList{a, b, c}}};
    // A cancelled choice of several files still carries "selectedFiles", as an empty list, so the
    // key is present with either outcome.
    QTest::newRow("open several files cancelled")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("open")},
                       {QStringLiteral("multiFile"), true},
                       {QStringLiteral("path"), dir}}
        << ""
        << "Open File"
        << "open several" << dir << ""
        << QVariantMap{{QStringLiteral("success"), false},
                       {QStringLiteral("selectedFile"), QString()},
                       {QStringLiteral("selectedFiles"), QStringList()},
                       {QStringLiteral("error"), QStringLiteral("cancelled")},
                       {QStringLiteral("message"), cancelledMessage}};
    QTest::newRow("directory") << QVariantMap{{QStringLiteral("type"), QStringLiteral("directory")},
                                              {QStringLiteral("path"), dir}}
                               << fixture(QStringLiteral("folder")) << "Choose Directory"
                               << "directory" << dir << ""
                               << QVariantMap{{QStringLiteral("success"), true},
                                              {QStringLiteral("selectedFile"),
                                               fixture(QStringLiteral("folder"))}};
    // The path is taken as it stands, relative to the working directory: "-" becomes the start
    // directory and "x.txt" the suggested name.
    QTest::newRow("-/ start path is not expanded")
        << QVariantMap{{QStringLiteral("path"), QStringLiteral("-/x.txt")}} << ""
        << "Save File"
        << "save" << m_workingDirectory.path() + QStringLiteral("/-") << "x.txt" << cancelled;
}

void TstVynApiIO::browseFiles()
{
    QFETCH(QVariantMap, options);
    QFETCH(QString, answer);
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(QString, directory);
    QFETCH(QString, fileName);
    QFETCH(QVariantMap, result);
    // The start directory has to exist, or the dialog could not open in it. It is created just for
    // this row.
    if (options.value(QStringLiteral("path")) == QStringLiteral("-/x.txt"))
        QVERIFY(QDir(m_workingDirectory.path()).mkpath(QStringLiteral("-")));

    const DialogAnswerer answerer(answer);
    const QVariantMap given = options;
    // Whole maps are compared, so an extra key fails as well: a success must not carry "error" or
    // "message".
    QCOMPARE(io()->browseFiles(options), result);
    // Checks that the caller's own map comes back unchanged, with no defaults filled in or keys
    // removed.
    QCOMPARE(options, given);
    const ShownDialog& shown = answerer.shown();
    QVERIFY(shown.shown);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.kind, kind);
    QCOMPARE(shown.directory, directory);
    QCOMPARE(shown.fileName, fileName);
    QCOMPARE(shown.parent.data(), static_cast<QWidget*>(vynTestApp().mainWindow()));
}

void TstVynApiIO::browseDirectoriesAlwaysChoosesDirectory()
{
    const DialogAnswerer answerer(fixture(QStringLiteral("folder")));
    // The caller's type and multiFile both give way: the dialog is a directory dialog, and the
    // result has no "selectedFiles".
    const QVariantMap result
        = io()->browseDirectories({{QStringLiteral("type"), QStringLiteral("open")},
                                   {QStringLiteral("multiFile"), true},
                                   {QStringLiteral("path"), m_fixtures.path()}});
    QCOMPARE(answerer.shown().kind, QStringLiteral("directory"));
    QCOMPARE(answerer.shown().title, QStringLiteral("Choose Directory"));
    QCOMPARE(result,
             (QVariantMap{{QStringLiteral("success"), true},
                          {QStringLiteral("selectedFile"), fixture(QStringLiteral("folder"))}}));
}

void TstVynApiIO::typeWithoutDialogAnswersAtOnce_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("unknown type") << "load";
    // An empty type differs from a missing one. A missing type opens a save dialog, while an empty
    // one is refused like any unknown word.
    QTest::newRow("empty type given") << "";
}

void TstVynApiIO::typeWithoutDialogAnswersAtOnce()
{
    QFETCH(QString, type);
    // Expected to stay idle. If a dialog did open, it would be rejected and the test would fail
    // instead of hanging.
    const DialogAnswerer answerer{QString()};
    // The refusal reports "cancelled" like a dismissed dialog, and just the message tells them
    // apart; for "load" it reads: the type "load" is not open, save or directory. multiFile adds
    // no "selectedFiles" here.
    QCOMPARE(io()->browseFiles(
                 {{QStringLiteral("type"), type}, {QStringLiteral("multiFile"), true}}),
             (QVariantMap{{QStringLiteral("success"), false},
                          {QStringLiteral("selectedFile"), QString()},
                          {QStringLiteral("error"), QStringLiteral("cancelled")},
                          {QStringLiteral("message"),
                           QStringLiteral("No dialog was opened: the type \"%1\" is not open, "
                                          "save or directory")
                               .arg(type)}}));
    QVERIFY(!answerer.shown().shown);
}

void TstVynApiIO::readingWithoutPathAsksForFile()
{
    QVariantMap result;
    {
        const DialogAnswerer cancel{QString()};
        result = io()->readFile(QString());
        QCOMPARE(cancel.shown().title, QStringLiteral("Open File"));
        QCOMPARE(cancel.shown().kind, QStringLiteral("open"));
    }
    QCOMPARE(result, cancelledResult);

    const DialogAnswerer choose(fixture(QStringLiteral("b.txt")));
    // "path" is where the dialog starts, not the file to read, and the "save" type is overridden
    // because reading needs an open dialog.
    result = io()->readFile(QVariantMap{{QStringLiteral("type"), QStringLiteral("save")},
                                        {QStringLiteral("path"), m_fixtures.path()}});
    QCOMPARE(choose.shown().kind, QStringLiteral("open"));
    QCOMPARE(result,
             (QVariantMap{{QStringLiteral("success"), true},
                          {QStringLiteral("filePath"), fixture(QStringLiteral("b.txt"))},
                          {QStringLiteral("data"), QStringLiteral("b.txt contents")}}));
}

// A call of the promise forms asks for the file in its dialog from the event loop, once start()
// has returned, and then reads what was chosen as the synchronous form does.
void TstVynApiIO::callWithoutPathAsksOnceStarted()
{
    auto* call = qobject_cast<VynCall*>(io()->startReadFile(QString()));
    QVERIFY(call);
    // The spy is connected before start(), so the signal cannot be missed however early it is
    // emitted.
    QSignalSpy finished(call, &VynCall::finished);
    const DialogAnswerer choose(fixture(QStringLiteral("a.txt")));
    call->start();
    // start() must return before the dialog opens; a start() that blocked in the dialog would
    // already have been answered by now.
    QVERIFY(!choose.shown().shown);
    // Waiting runs the event loop, in which the dialog opens, the answerer's timer fires and the
    // read completes.
    QVERIFY(finished.wait());
    QCOMPARE(choose.shown().kind, QStringLiteral("open"));
    QCOMPARE(finished.first().at(0).toMap(),
             (QVariantMap{{QStringLiteral("success"), true},
                          {QStringLiteral("filePath"), fixture(QStringLiteral("a.txt"))},
                          {QStringLiteral("data"), QStringLiteral("a.txt contents")}}));
}

void TstVynApiIO::readingWithoutPathReadsFirstOfSeveral()
{
    const DialogAnswerer choose(QStringLiteral("\"c.txt\" \"a.txt\""));
    // An empty "filePath" counts as none given, so the dialog is asked. The names are typed with
    // c.txt first to show that the first one chosen is read, not the first by alphabet.
    const QVariantMap result
        = io()->readFile(QVariantMap{{QStringLiteral("filePath"), QStringLiteral("")},
                                     {QStringLiteral("multiFile"), true},
                                     {QStringLiteral("path"), m_fixtures.path()},
                                     {QStringLiteral("mode"), QStringLiteral("b")}});
    QCOMPARE(choose.shown().kind, QStringLiteral("open several"));
    QCOMPARE(result.value(QStringLiteral("filePath")).toString(), fixture(QStringLiteral("c.txt")));
    // Mode "b" gives the contents as a QByteArray, where the other reads here give a QString.
    QCOMPARE(result.value(QStringLiteral("data")), QVariant(QByteArray("c.txt contents")));
}

void TstVynApiIO::writingWithoutPathAsksForName()
{
    QVariantMap result;
    {
        const DialogAnswerer cancel{QString()};
        result = io()->writeFile(QString(), QStringLiteral("text"));
        QCOMPARE(cancel.shown().kind, QStringLiteral("save"));
    }
    QCOMPARE(result, cancelledResult);

    const QString chosen = fixture(QStringLiteral("chosen/written.txt"));
    // The dialog chooses a name inside this folder, so the folder has to exist before the file can
    // be written there.
    QVERIFY(QDir(m_fixtures.path()).mkdir(QStringLiteral("chosen")));
    const DialogAnswerer choose(chosen);
    // The "open" type is overridden, as writing needs a save dialog. The data travels in the same
    // map as the dialog's options.
    result = io()->writeFile(QVariantMap{{QStringLiteral("data"), QStringLiteral("written")},
                                         {QStringLiteral("type"), QStringLiteral("open")}});
    QCOMPARE(choose.shown().title, QStringLiteral("Save File"));
    QCOMPARE(result,
             (QVariantMap{{QStringLiteral("success"), true},
                          {QStringLiteral("filePath"), chosen}}));
    // This read has its path and needs no dialog, so it can confirm what was written to disk with
    // no answerer armed.
    QCOMPARE(io()->readFile(chosen).value(QStringLiteral("data")).toString(),
             QStringLiteral("written"));
}

void TstVynApiIO::dialogOutlivesItsParent_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QVariantMap>("result");
    // These results have no "error" or "message", unlike those expected of browseFiles(): the
    // tests here call the dialog function directly, below the service.
    const QVariantMap cancelled{{QStringLiteral("success"), false},
                                {QStringLiteral("selectedFile"), QString()}};
    QTest::newRow("open") << QVariantMap{{QStringLiteral("type"), QStringLiteral("open")}}
                          << cancelled;
    QVariantMap cancelledSeveral = cancelled;
    cancelledSeveral.insert(QStringLiteral("selectedFiles"), QStringList());
    QTest::newRow("open several") << QVariantMap{{QStringLiteral("type"), QStringLiteral("open")},
                                                 {QStringLiteral("multiFile"), true}}
                                  << cancelledSeveral;
    QTest::newRow("save") << QVariantMap{{QStringLiteral("type"), QStringLiteral("save")}}
                          << cancelled;
    QTest::newRow("directory")
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("directory")}} << cancelled;
}

// The parent window is deleted while its dialog is open: the dialog goes with it and the call
// answers as cancelled.
void TstVynApiIO::dialogOutlivesItsParent()
{
    QFETCH(QVariantMap, options);
    QFETCH(QVariantMap, result);
    // Created on the heap because the timer deletes it while browse() is still running; a local
    // widget would be destroyed a second time at the end of the test.
    auto* parent = new QWidget;
    parent->show();
    QTimer deleter;
    deleter.setInterval(10);
    // Waits until the dialog is really open before deleting. The parent is also the connection's
    // context object, so the connection ends with it and no later tick can use the dangling
    // pointer.
    connect(&deleter, &QTimer::timeout, parent, [&] {
        if (QApplication::activeModalWidget())
            delete parent;
    });
    deleter.start();
    QCOMPARE(VynFileDialogs::browse(options, parent), result);
}

// Runs last: it destroys the main window.
void TstVynApiIO::dialogsLoseTheirParentWithTheMainWindow()
{
    delete vynTestApp().mainWindow();
    QVERIFY(!vynTestApp().mainWindow());
    const DialogAnswerer answerer{QString()};
    // Without a main window the dialog must still open, just with no parent.
    io()->browseFiles({{QStringLiteral("type"), QStringLiteral("open")}});
    QVERIFY(answerer.shown().shown);
    QVERIFY(!answerer.shown().parent);
}

int main(int argc, char** argv)
{
    return vynTestMain<TstVynApiIO>(argc, argv);
}

#include "tst_vynapiio.moc"
