#include "shared/confirm_async.h"

#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

QCoro::Task<bool> askToConfirm(QWidget* parent, QString title, QString text, QString confirmText,
                               QString cancelText, const char* name, const char* role) {
    auto* dialog = new InWindowDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    auto* layout = messageDialogLayout(dialog, title);
    layout->addWidget(dialogText(text, dialog));
    auto* cancel = dialogButton(cancelText, "text", "confirmCancel", dialog);
    auto* ok = dialogButton(confirmText, role, "confirmAccept", dialog);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    co_return co_await execAsync(dialog) == QDialog::Accepted;
}

} // namespace vd
