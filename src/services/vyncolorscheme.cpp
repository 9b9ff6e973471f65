#include "vyncolorscheme.h"

#include "vynnametable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace {

const VynNameTable<VynColorScheme::Preference, 3> preferences{{
    {"system", VynColorScheme::Preference::System},
    {"light", VynColorScheme::Preference::Light},
    {"dark", VynColorScheme::Preference::Dark},
}};

}  // namespace

VynColorScheme& VynColorScheme::instance()
{
    static QPointer<VynColorScheme> instance;
    if (!instance)
        instance = new VynColorScheme(QCoreApplication::instance());
    return *instance;
}

VynColorScheme::VynColorScheme(QObject* parent)
    : QObject(parent)
{
    // The toolkit tells the application object of a new palette.
    if (parent)
        parent->installEventFilter(this);
    m_dark = isDark(QGuiApplication::palette());
}

bool VynColorScheme::preferenceNamed(const QString& name, Preference* preference)
{
    const std::optional<Preference> named = preferences.valueOf(name);
    if (named)
        *preference = *named;
    return named.has_value();
}

bool VynColorScheme::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness()
           < palette.color(QPalette::WindowText).lightness();
}

void VynColorScheme::setPreference(Preference preference)
{
    m_preference = preference;
    update();
}

bool VynColorScheme::isDark() const
{
    return m_dark;
}

QString VynColorScheme::name() const
{
    return m_dark ? QStringLiteral("dark") : QStringLiteral("light");
}

bool VynColorScheme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance()
        && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return false;
}

void VynColorScheme::update()
{
    const bool dark = m_preference == Preference::System ? isDark(QGuiApplication::palette())
                                                         : m_preference == Preference::Dark;
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed(dark);
}
