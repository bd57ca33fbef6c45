/*
 * Runs a question or a message as a modal dialog on the stack, made from the shared dialog parts.
 * Both functions block in exec() until the dialog closes, so callers can go on with the answer in
 * the next line.
 */
#include "shared/dialogs.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

bool showConfirmDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& confirmText, const QString& cancelText) {
    InWindowDialog dialog(parent);
    auto* layout = messageDialogLayout(&dialog, title);
    layout->addWidget(dialogText(message, &dialog));
    const auto& t = AppLocalizations::ofOrTemplate();
    // The fallback text is looked up on each call, so it follows the current language.
    auto* cancel =
        dialogButton(cancelText.isEmpty() ? t.dialogCancel() : cancelText, "text", "confirmCancel", &dialog);
    auto* confirm =
        dialogButton(confirmText.isEmpty() ? t.dialogOk() : confirmText, "filled", "confirmAccept", &dialog);
    // Enter confirms unless another button has the focus.
    confirm->setDefault(true);
    layout->addLayout(dialogButtonRow({cancel, confirm}));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Anything but an accept counts as no, so closing the dialog without choosing returns false.
    return dialog.exec() == QDialog::Accepted;
}

void showMessageDialog(QWidget* parent, const QString& title, const QString& message,
                       const QString& buttonText) {
    InWindowDialog dialog(parent);
    auto* layout = messageDialogLayout(&dialog, title);
    layout->addWidget(dialogText(message, &dialog));
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* ok = dialogButton(buttonText.isEmpty() ? t.dialogOk() : buttonText, "filled", "messageOk", &dialog);
    layout->addLayout(dialogButtonRow({ok}));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The result is dropped, as closing the message in another way means the same as its button.
    dialog.exec();
}

} // namespace vd
