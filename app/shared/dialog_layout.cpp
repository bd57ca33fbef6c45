/*
 * Supplies the shared pieces of a message dialog: messageDialogLayout sets up the dialog and its
 * headline, and the caller then adds text and a button row to the layout it returns.
 */
#include "shared/dialog_layout.h"

#include "shared/buttons.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

QVBoxLayout* messageDialogLayout(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setMinimumWidth(320);
    dialog->setMaximumWidth(560);
    // Constructed with the dialog, this becomes its layout, so call the function once and on a
    // dialog that has none yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l);
    layout->setSpacing(spacing::l);
    auto* heading = dialogText(title, dialog, QStringLiteral("dialogTitle"));
    heading->setFont(typeFont(TypeRole::headlineSmall));
    layout->addWidget(heading);
    return layout;
}

QLabel* dialogText(const QString& text, QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Markup in a message, such as a name containing <b>, is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(inReadingDirection(text));
    label->setWordWrap(true);
    label->setFont(typeFont(TypeRole::bodyMedium));
    return label;
}

QPushButton* dialogButton(const QString& text, const char* role, const char* objectName, QWidget* parent) {
    return kitButton(buttonRoleNamed(role), text, parent, {}, QString::fromLatin1(objectName));
}

QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons) {
    // Has no parent until the caller adds it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::s);
    // The stretch comes first and takes the spare width, pushing the buttons to the end.
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace vd
