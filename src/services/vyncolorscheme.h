#pragma once

#include <QObject>
#include <QString>

class QPalette;

// The application's colour scheme, light or dark: the one the colorScheme launch setting names,
// or with "system" (the default) the one of the toolkit's palette, which follows the desktop's.
// One object for the process, a child of the application object; it says when the scheme
// changes.
class VynColorScheme : public QObject
{
    Q_OBJECT

public:
    enum class Preference { System, Light, Dark };

    static VynColorScheme& instance();

    // "light", "dark" or "system", in any letter case; false for any other name.
    static bool preferenceNamed(const QString& name, Preference* preference);
    // Whether a palette is a dark one: its window colour darker than its text.
    static bool isDark(const QPalette& palette);

    void setPreference(Preference preference);
    bool isDark() const;
    // "light" or "dark".
    QString name() const;

signals:
    void changed(bool dark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VynColorScheme(QObject* parent);
    void update();

    Preference m_preference = Preference::System;
    bool m_dark = false;
};
