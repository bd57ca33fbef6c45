#include "features/plants/import/location_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/outlined_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {

LocationDialog::LocationDialog(const QString& current, QWidget* parent)
    : InWindowDialog(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("locationDialog"));
    auto* layout = messageDialogLayout(this, t.plantsRowLocation());
    m_field = new OutlinedField(t.plantsRowLocation(), this);
    m_field->setHint(t.plantsImportLocationHint());
    m_field->edit()->setObjectName(QStringLiteral("locationField"));
    m_field->edit()->setText(current);
    layout->addWidget(m_field);
    auto* cancel = dialogButton(t.plantsCancel(), "text", "cancelButton", this);
    auto* save = dialogButton(t.plantsSave(), "filled", "saveButton", this);
    layout->addLayout(dialogButtonRow({cancel, save}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_field->edit(), &QLineEdit::returnPressed, this, &QDialog::accept);
    QTimer::singleShot(0, m_field->edit(), [edit = m_field->edit()] { edit->setFocus(); });
}

QString LocationDialog::text() const {
    return m_field->edit()->text().trimmed();
}

std::optional<QString> LocationDialog::ask(QWidget* parent, const QString& current) {
    LocationDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace vd
