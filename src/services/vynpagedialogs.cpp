#include "vynpagedialogs.h"

#include "vynmessagebox.h"

#include <QInputDialog>
#include <QLabel>
#include <QPointer>

namespace {

QVariantMap box(const QString& text, const QStringList& buttons)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("buttons"), buttons},
            {QStringLiteral("defaultButton"), 0}};
}

}  // namespace

void VynPageDialogs::alert(QWidget* view, const QString& text)
{
    VynMessageBox::ask(box(text, {QStringLiteral("OK")}), view);
}

bool VynPageDialogs::confirm(QWidget* view, const QString& text)
{
    const QVariantMap answer =
        VynMessageBox::ask(box(text, {QStringLiteral("OK"), QStringLiteral("Cancel")}), view);
    return answer.value(QStringLiteral("index")).toInt() == 0;
}

std::optional<QString> VynPageDialogs::prompt(QWidget* view, const QString& text,
                                              const QString& defaultValue)
{
    QPointer<QInputDialog> dialog = new QInputDialog(view);
    dialog->setWindowTitle(VynMessageBox::titleFor(view));
    dialog->setLabelText(text);
    dialog->setTextValue(defaultValue);
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (QLabel* label : labels)
        label->setTextFormat(Qt::PlainText);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const std::optional<QString> value =
        accepted ? std::optional<QString>(dialog->textValue()) : std::nullopt;
    delete dialog.data();
    return value;
}
