/*
 * Swaps the application's palette and sets preferences, then reads the outcome from the page's own
 * log of notices and from the scheme's changed signal. The palette and the scheme object are
 * shared by the whole process, so cleanup resets both after each test; the first test depends on
 * starting out light.
 */
#include "vyncolorscheme.h"
#include "vyntestsupport.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

#include <memory>

// The colour scheme follows the toolkit's palette unless the application chose one, and a page
// hears of each change: through Vyn.ui and through its media query lists.
class TestVynColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void pageFollowsThePalette();
    void chosenSchemeIgnoresThePalette();
    void cleanup();
};

namespace {

// Changes two roles of the current palette: a window at 30 under text at 230 reads as dark.
QPalette darkPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return palette;
}

}  // namespace

void TestVynColorScheme::cleanup()
{
    VynColorScheme::instance().setPreference(VynColorScheme::Preference::System);
    QApplication::setPalette(QPalette());
}

void TestVynColorScheme::pageFollowsThePalette()
{
    QVERIFY(!VynColorScheme::instance().isDark());
    const std::unique_ptr<VynWindow> window(vynTestWindow());
    QVERIFY(vynLoad(*window->page(),
                    QUrl::fromLocalFile(QFINDTESTDATA("data/scheme.html"))));
    const QString heard = QStringLiteral("heard.join(' ')");

    // The page hears of the change from the event loop on an engine whose pages run elsewhere.
    QApplication::setPalette(darkPalette());
    QTRY_COMPARE(vynEval(window.get(), heard).toString(),
                 QStringLiteral("list:true light:false ui:dark:dark"));
    QVERIFY(vynEval(window.get(), QStringLiteral("list.matches")).toBool());

    QApplication::setPalette(QPalette());
    // The page's log only grows, so the dark notices must still lead the text; a lost or repeated
    // notice breaks the match.
    QTRY_COMPARE(vynEval(window.get(), heard).toString(),
                 QStringLiteral("list:true light:false ui:dark:dark list:false light:true ui:light:light"));
}

void TestVynColorScheme::chosenSchemeIgnoresThePalette()
{
    VynColorScheme& scheme = VynColorScheme::instance();
    QSignalSpy changed(&scheme, &VynColorScheme::changed);
    scheme.setPreference(VynColorScheme::Preference::Dark);
    QApplication::setPalette(QPalette());
    QApplication::setPalette(darkPalette());
    scheme.setPreference(VynColorScheme::Preference::Light);
    // Dark is the first change, the two palettes add none while a scheme is chosen, and Light is
    // the second.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scheme.name(), QStringLiteral("light"));
    scheme.setPreference(VynColorScheme::Preference::System);
    // The dark palette set above is still in place, so returning to System gives dark without
    // another palette change.
    QCOMPARE(scheme.name(), QStringLiteral("dark"));
}

int main(int argc, char** argv)
{
    return vynTestMain<TestVynColorScheme>(
        argc, argv, QVariantMap{{QStringLiteral("trustedOrigins"), QStringList{QStringLiteral("file:")}}});
}

#include "tst_vyncolorscheme.moc"
