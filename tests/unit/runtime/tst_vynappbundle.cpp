/*
 * Starts one application whose settings name a bundle file, and checks that the window icon and
 * the entry page both come out of that file. The settings carry the bundle's path before the file
 * exists: main builds the application first, then draws the icon, writes the page and packs both.
 * The tests share that application and poll for its main window, since start-up goes on only once
 * qExec runs the event loop.
 */
#include "vynapp.h"
#include "vynbundlefixture.h"
#include "vynkeyset.h"
#include "vynpage.h"
#include "vynwindow.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Start-up registers the bundles before it sets the icon and creates the main window, so both
// may come from a bundle.
class TestVynAppBundle : public QObject
{
    Q_OBJECT

public:
    explicit TestVynAppBundle(VynApp& app)
        : m_app(app)
    {
    }

private slots:
    void iconFromBundle();
    void entryPointFromBundle();

private:
    VynApp& m_app;
};

static const QRgb iconColour = qRgb(0x20, 0x90, 0xd0);

void TestVynAppBundle::iconFromBundle()
{
    QTRY_VERIFY(m_app.mainWindow());
    const QImage icon = QApplication::windowIcon().pixmap(24, 24).toImage();
    QCOMPARE(icon.size(), QSize(24, 24));
    // qRgb gives an alpha of 255, as pixel() does for an opaque image, and PNG is lossless, so an
    // exact compare holds.
    QCOMPARE(icon.pixel(12, 12), iconColour);
}

void TestVynAppBundle::entryPointFromBundle()
{
    QTRY_VERIFY(m_app.mainWindow());
    VynWindow* window = m_app.mainWindow();
    QTRY_COMPARE(window->page()->url(), QUrl(QStringLiteral("qrc:/start/index.html")));
    // A window made without a title shows its page's.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("packed entry point"));
}

int main(int argc, char** argv)
{
    // Declared before the application, so it is destroyed after it and the bundle stays on disk
    // for the application's whole life.
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("app.vynb"));
    const QVariantMap settings = {
        { QStringLiteral("vynResources"), QVariantList{ bundle } },
        { QStringLiteral("applicationLogoPath"), QStringLiteral(":/start/icon.png") },
        { QStringLiteral("applicationEntryPoint"), QStringLiteral("qrc:/start/index.html") },
    };
    QString error;
    const auto keys = VynKeySet::read(QStringLiteral(VYN_TEST_KEY_DIR), &error);
    if (!keys) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    VynCommandLine commandLine(argc, argv);
    VynApp app(commandLine, settings, keys->bundleKey());

    // Start-up runs from the event loop, so the bundle is ready before it looks for it.
    QImage icon(24, 24, QImage::Format_RGB32);
    icon.fill(iconColour);
    const QString folder = dir.filePath(QStringLiteral("app"));
    if (!QDir().mkpath(folder + QStringLiteral("/start"))
        || !icon.save(folder + QStringLiteral("/start/icon.png"))
        || !VynBundleFixture::writeFolder(
            folder, { { QStringLiteral("start/index.html"),
                        "<!DOCTYPE html><title>packed entry point</title>" } })
        || !VynBundleFixture::pack({ folder, QStringLiteral("-o"), bundle }))
        return 1;

    TestVynAppBundle test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vynappbundle.moc"
