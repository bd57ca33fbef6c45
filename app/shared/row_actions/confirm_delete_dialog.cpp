#include "shared/row_actions/confirm_delete_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

ConfirmDeleteDialog::ConfirmDeleteDialog(QWidget* parent, const QString& message,
                                         const std::optional<QString>& title)
    : InWindowDialog(parent) {
    setObjectName(QStringLiteral("confirmDeleteDialog"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    const QString heading = title.value_or(texts.deleteDialogTitle());
    auto* layout = messageDialogLayout(this, heading);
    if (!message.isEmpty())
        layout->addWidget(dialogText(message, this));
    m_cancel = dialogButton(texts.deleteDialogCancel(), "text", "deleteDialogCancel", this);
    m_delete = dialogButton(texts.deleteDialogConfirm(), "danger", "deleteDialogConfirm", this);
    layout->addLayout(dialogButtonRow({m_cancel, m_delete}));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);
}

bool confirmDeleteDialog(QWidget* parent, const QString& message, const std::optional<QString>& title) {
    ConfirmDeleteDialog dialog(parent, message, title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vd
