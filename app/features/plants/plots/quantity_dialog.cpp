#include "features/plants/plots/quantity_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

QuantityDialog::QuantityDialog(bool askVariety, std::int64_t initial, const QString& name, QWidget* parent)
    : InWindowDialog(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("quantityDialog"));
    auto* layout = messageDialogLayout(this, t.plantsQuantityDialogTitle(name));
    if (askVariety) {
        layout->addWidget(typeLabel(t.plantsVarietyCultivarOptional(), TypeRole::bodySmall,
                                    activeColorScheme().outline, this));
        m_variety = new QLineEdit(this);
        m_variety->setObjectName(QStringLiteral("varietyField"));
        m_variety->setPlaceholderText(t.plantsVarietyExamplesHint());
        layout->addWidget(m_variety);
    }
    layout->addWidget(
        typeLabel(t.plantsHowMany(), TypeRole::bodyMedium, activeColorScheme().onSurface, this));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* minus = tonalButton(QStringLiteral("\u2212"), this);
    minus->setObjectName(QStringLiteral("quantityMinus"));
    m_count = new QLineEdit(QString::number(initial), this);
    m_count->setObjectName(QStringLiteral("quantityField"));
    m_count->setFixedWidth(80);
    m_count->setAlignment(Qt::AlignCenter);
    QFont big = m_count->font();
    big.setPixelSize(24);
    m_count->setFont(big);
    auto* plus = tonalButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("quantityPlus"));
    row->addWidget(minus);
    row->addWidget(m_count);
    row->addWidget(plus);
    row->addStretch(1);
    layout->addLayout(row);
    connect(minus, &QPushButton::clicked, this, [this] { step(-1); });
    connect(plus, &QPushButton::clicked, this, [this] { step(1); });
    auto* cancel = dialogButton(t.plantsCancel(), "text", "cancelButton", this);
    auto* save = dialogButton(t.plantsSave(), "filled", "saveButton", this);
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(dialogButtonRow({cancel, save}));
}

void QuantityDialog::step(int delta) {
    bool ok = false;
    const qlonglong v = m_count->text().trimmed().toLongLong(&ok);
    if (delta < 0) {
        const qlonglong current = ok ? v : 1;
        if (current > 1)
            m_count->setText(QString::number(current - 1));
    } else {
        m_count->setText(QString::number((ok ? v : 0) + 1));
    }
}

QuantityAnswer QuantityDialog::answer() const {
    QuantityAnswer a;
    bool ok = false;
    const qlonglong v = m_count->text().trimmed().toLongLong(&ok);
    a.quantity = ok && v >= 1 ? v : 1;
    if (m_variety && !m_variety->text().trimmed().isEmpty())
        a.newVarietyName = m_variety->text().trimmed();
    return a;
}

} // namespace vd
