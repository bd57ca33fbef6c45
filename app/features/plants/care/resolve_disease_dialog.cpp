#include "features/plants/care/resolve_disease_dialog.h"

#include "features/plants/care/care_style.h"
#include "shared/dialog_layout.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

struct ResolveMethodTexts {
    DiseaseResolutionMethod method;
    const char* title;
    const char* subtitle;
    const char* chip;
};

constexpr std::array<ResolveMethodTexts, 6> kResolveMethods{{
    {DiseaseResolutionMethod::selfHealed, "Cleared up on its own",
     "No intervention — weather changed, plant grew through it", "Self-healed"},
    {DiseaseResolutionMethod::culturalControls, "Cultural / sanitation",
     "Pruned, removed leaves, improved airflow, sanitation", "Cultural"},
    {DiseaseResolutionMethod::organicTreatment, "Organic / OMRI spray",
     "Copper, sulfur, neem, Bacillus subtilis, kaolin, etc.", "Organic"},
    {DiseaseResolutionMethod::conventionalTreatment, "Conventional fungicide",
     "Chlorothalonil, myclobutanil, mancozeb, strobilurins", "Conventional"},
    {DiseaseResolutionMethod::pulledPlant, "Pulled the plant", "Cut down, dug out, gave up", "Pulled"},
    {DiseaseResolutionMethod::other, "Other", "", "Other"},
}};

} // namespace

QString ResolveDiseaseDialog::chipLabel(DiseaseResolutionMethod method) {
    for (const auto& m : kResolveMethods)
        if (m.method == method)
            return QString::fromUtf8(m.chip);
    return QStringLiteral("Other");
}

ResolveDiseaseDialog::ResolveDiseaseDialog(DiseaseResolutionMethod preselected, QWidget* parent)
    : InWindowDialog(parent) {
    setObjectName(QStringLiteral("resolveDiseaseDialog"));
    const auto& s = activeColorScheme();
    auto* column = messageDialogLayout(this, QStringLiteral("How was it resolved?"));
    column->addWidget(
        dialogText(QStringLiteral("Logging what worked builds personal precedent — next time the same "
                                  "disease appears we'll show what cleared it before."),
                   this));
    m_methods = new QButtonGroup(this);
    for (const auto& m : kResolveMethods) {
        auto* radio = new QRadioButton(QString::fromUtf8(m.title), this);
        radio->setObjectName(QStringLiteral("method:") + enumName(m.method));
        radio->setChecked(m.method == preselected);
        m_methods->addButton(radio, static_cast<int>(m.method));
        column->addWidget(radio);
        if (*m.subtitle) {
            auto* sub = careText(QString::fromUtf8(m.subtitle), TypeRole::bodySmall, this, s.outline);
            sub->setContentsMargins(26, 0, 0, 0);
            column->addWidget(sub);
        }
    }
    auto* notes = new OutlinedField(QStringLiteral("What worked? (optional)"), this);
    notes->setHint(QStringLiteral("e.g. weekly copper octanoate for 4 weeks"));
    m_notes = notes->edit();
    m_notes->setObjectName(QStringLiteral("resolutionNotes"));
    column->addWidget(notes);
    auto* cancel = dialogButton(QStringLiteral("Cancel"), "text", "resolveCancel", this);
    auto* confirm = dialogButton(QStringLiteral("Mark resolved"), "filled", "resolveConfirm", this);
    column->addLayout(dialogButtonRow({cancel, confirm}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
}

DiseaseResolutionMethod ResolveDiseaseDialog::method() const {
    const int id = m_methods->checkedId();
    return id < 0 ? DiseaseResolutionMethod::other : static_cast<DiseaseResolutionMethod>(id);
}

QString ResolveDiseaseDialog::notes() const {
    return m_notes->text();
}

} // namespace vd
