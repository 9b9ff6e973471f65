#include "vynmessagebox.h"

#include "vynnametable.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The standard buttons by the texts that name them, compared without '&', in any letter case.
const VynNameTable<QMessageBox::StandardButton, 20> standardButtons{{
    {"ok", QMessageBox::Ok},
    {"save", QMessageBox::Save},
    {"save all", QMessageBox::SaveAll},
    {"open", QMessageBox::Open},
    {"yes", QMessageBox::Yes},
    {"yes to all", QMessageBox::YesToAll},
    {"no", QMessageBox::No},
    {"no to all", QMessageBox::NoToAll},
    {"abort", QMessageBox::Abort},
    {"retry", QMessageBox::Retry},
    {"ignore", QMessageBox::Ignore},
    {"close", QMessageBox::Close},
    {"cancel", QMessageBox::Cancel},
    {"discard", QMessageBox::Discard},
    {"don't save", QMessageBox::Discard},
    {"do not save", QMessageBox::Discard},
    {"help", QMessageBox::Help},
    {"apply", QMessageBox::Apply},
    {"reset", QMessageBox::Reset},
    {"restore defaults", QMessageBox::RestoreDefaults},
}};

const VynNameTable<QMessageBox::Icon, 4> icons{{
    {"information", QMessageBox::Information},
    {"warning", QMessageBox::Warning},
    {"critical", QMessageBox::Critical},
    {"question", QMessageBox::Question},
}};

QString comparable(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    return plain.trimmed();
}

// The index of the button that `which` names: an index into `texts`, or one of them; -1 for none.
int buttonNamed(const QVariant& which, const QStringList& texts)
{
    if (!which.isValid() || which.isNull())
        return -1;
    if (which.type() == QVariant::String) {
        const int exact = texts.indexOf(which.toString());
        if (exact >= 0)
            return exact;
        for (int i = 0; i < texts.size(); ++i) {
            if (comparable(texts.at(i)).compare(comparable(which.toString()), Qt::CaseInsensitive)
                == 0)
                return i;
        }
        return -1;
    }
    bool isNumber = false;
    const int index = which.toInt(&isNumber);
    return isNumber && index >= 0 && index < texts.size() ? index : -1;
}

// A button with the application's text, in the role of the standard button the text names (once
// each: a second button of the same standard text is one of the application's own).
QPushButton* addButton(QMessageBox& box, const QString& text)
{
    const std::optional<QMessageBox::StandardButton> standard =
        standardButtons.valueOf(comparable(text));
    if (standard && !box.button(*standard)) {
        QPushButton* button = box.addButton(*standard);
        button->setText(text);
        return button;
    }
    return box.addButton(text, QMessageBox::ActionRole);
}

}  // namespace

QString VynMessageBox::titleFor(const QWidget* parent)
{
    const QString title = parent ? parent->window()->windowTitle() : QString();
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QVariantMap VynMessageBox::ask(const QVariantMap& options, QWidget* parent)
{
    QStringList texts = options.value(QStringLiteral("buttons")).toStringList();
    if (texts.isEmpty())
        texts << QStringLiteral("OK");
    // On the heap and going with its parent, as the file dialogs: exec() then reports no button.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(options.contains(QStringLiteral("title"))
                            ? options.value(QStringLiteral("title")).toString()
                            : titleFor(parent));
    if (parent)
        box->setWindowModality(Qt::WindowModal);
    box->setTextFormat(Qt::PlainText);
    box->setText(options.value(QStringLiteral("text")).toString());
    box->setInformativeText(options.value(QStringLiteral("informativeText")).toString());
    // The informative text would otherwise be shown as markup when it looks like some.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    box->setIcon(icons.valueOf(options.value(QStringLiteral("icon")).toString())
                     .value_or(QMessageBox::NoIcon));
    QList<QPushButton*> buttons;
    for (const QString& text : qAsConst(texts))
        buttons << addButton(*box, text);
    const int defaultIndex = buttonNamed(options.value(QStringLiteral("defaultButton")), texts);
    if (defaultIndex >= 0)
        box->setDefaultButton(buttons.at(defaultIndex));
    const int escapeIndex = buttonNamed(options.value(QStringLiteral("escapeButton")), texts);
    if (escapeIndex >= 0)
        box->setEscapeButton(buttons.at(escapeIndex));
    const QString checkboxLabel = options.value(QStringLiteral("checkboxLabel")).toString();
    if (!checkboxLabel.isEmpty())
        box->setCheckBox(new QCheckBox(checkboxLabel));

    box->exec();
    const int index = box ? buttons.indexOf(static_cast<QPushButton*>(box->clickedButton())) : -1;
    const bool checked = box && box->checkBox() && box->checkBox()->isChecked();
    delete box.data();
    return {{QStringLiteral("button"), index >= 0 ? texts.at(index) : QString()},
            {QStringLiteral("index"), index},
            {QStringLiteral("checked"), checked}};
}
