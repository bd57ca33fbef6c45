#include "features/plants/plots/row_name_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

RowNameDialog::RowNameDialog(const QString& initial, const QString& title, QWidget* parent)
    : InWindowDialog(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("rowNameDialog"));
    auto* layout = messageDialogLayout(this, title);
    m_field = new QLineEdit(initial, this);
    m_field->setObjectName(QStringLiteral("rowNameField"));
    m_field->setPlaceholderText(t.plantsRowName());
    layout->addWidget(m_field);
    auto* cancel = dialogButton(t.plantsCancel(), "text", "cancelButton", this);
    auto* ok = dialogButton(t.plantsOkButton(), "filled", "okButton", this);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_field, &QLineEdit::returnPressed, this, &QDialog::accept);
    layout->addLayout(dialogButtonRow({cancel, ok}));
    m_field->setFocus();
}

QString RowNameDialog::text() const {
    return m_field->text();
}

} // namespace vd
