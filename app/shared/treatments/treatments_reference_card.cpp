#include "shared/treatments/treatments_reference_card.h"

#include "l10n/app_localizations.h"
#include "shared/expanding_card_header.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/treatments/treatment_details.h"
#include "shared/treatments/treatment_providers.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

TreatmentsReferenceCard::TreatmentsReferenceCard(TreatmentTargetKind kind, const QString& title,
                                                 QWidget* parent, ProviderContainer* container)
    : QFrame(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("treatmentsReferenceCard"));
    const ColorScheme& s = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::container);
    setOutlineRole(this, OutlineRole::variant);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new ExpandingCardHeader(QStringLiteral("medical_services"),
                                       QStringLiteral("treatmentsReferenceHeader"), this);
    m_subtitle =
        m_header->setReadingTexts(title, QString(), QStringLiteral("treatmentsReferenceSubtitle")).second;
    m_header->holdRowHeight();
    column->addWidget(m_header);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });

    m_body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    bodyColumn->setSpacing(spacing::m);
    auto* entries = new QWidget(m_body);
    m_entries = new QVBoxLayout(entries);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(spacing::m);
    bodyColumn->addWidget(entries);
    const QString warningText = AppLocalizations::ofOrTemplate().treatmentReferenceWarning();
    auto* warning = new QLabel(warningText, m_body);
    warning->setObjectName(QStringLiteral("treatmentsReferenceWarning"));
    warning->setWordWrap(true);
    QFont italic = typeFont(TypeRole::bodySmall);
    // Arabic has no italic face here: slanting it draws empty boxes.
    italic.setItalic(!warningText.isRightToLeft());
    warning->setFont(italic);
    setLabelColor(warning, s.onSurfaceVariant);
    alignToReadingEdge(warning);
    bodyColumn->addWidget(warning);
    m_body->hide();
    column->addWidget(m_body);

    hide();
    m_ref.listen(treatmentsForKindProvider(kind),
                 [this](const AsyncValue<std::vector<TreatmentType>>& value) {
                     if (value.hasError() || !value.hasValue() || value.valueOrNull()->empty()) {
                         hide();
                         return;
                     }
                     showEntries(*value.valueOrNull());
                     show();
                 });
}

bool TreatmentsReferenceCard::isExpanded() const {
    return !m_body->isHidden();
}

void TreatmentsReferenceCard::setExpanded(bool expanded) {
    m_body->setVisible(expanded);
    m_header->showExpanded(expanded);
}

void TreatmentsReferenceCard::showEntries(const std::vector<TreatmentType>& entries) {
    m_subtitle->setText(
        AppLocalizations::ofOrTemplate().treatmentOptionsCount(static_cast<int>(entries.size())));
    // The card's own content: the entries' texts are redone as a whole.
    while (QLayoutItem* item = m_entries->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const ColorScheme& s = activeColorScheme();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            setLabelColor(divider, s.outlineVariant);
            m_entries->addWidget(divider);
        }
        m_entries->addWidget(new TreatmentDetails(entries[i], false));
    }
}

} // namespace vd
