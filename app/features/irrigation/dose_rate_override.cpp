/*
 * Lets the user replace a dose per refill, with one text field for the pound rate and one for the
 * cup rate inside a foldable panel. Callers push state in through load(), setKind() and setForm(),
 * which end in show() to bring labels, hints and visibility in line with the kind, form and fold
 * flag. The typed texts are the only store of the doses: the two getters parse them on demand,
 * using the units fixed at construction.
 */
#include "features/irrigation/dose_rate_override.h"
#include "l10n/app_localizations.h"

#include "data/helpers/units.h"
#include "data/services/irrigation/public/dose_rate_guidance.h"
#include "shared/buttons.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* doseNote(const QString& text, QWidget* parent) {
    QLabel* label = plainTextLabel(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    return label;
}

} // namespace

DoseRateOverride::DoseRateOverride(Units units, QWidget* parent)
    : QWidget(parent)
    , m_units(units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("doseRateOverride"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    m_toggle = textButton(QString(), this);
    m_toggle->setObjectName(QStringLiteral("doseOverrideToggle"));
    column->addWidget(m_toggle, 0, Qt::AlignLeading);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_expanded = !m_expanded;
        show();
    });

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("doseOverridePanel"));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(spacing::m, 0, 0, 0);
    panel->setSpacing(spacing::s);
    m_guidance = plainTextLabel({}, TypeRole::bodySmall, {}, m_panel, QStringLiteral("doseGuidance"));
    panel->addWidget(m_guidance);
    // The units never change after construction, so this note is either added once here or left
    // out for good.
    if (units == Units::metric)
        panel->addWidget(doseNote(t.irrigationMetricValuesHereApproximate(), m_panel));
    panel->addWidget(doseNote(t.irrigationFindNumberInjectorsInstallation(), m_panel));
    m_lb = new OutlinedField(DoseRateGuidance::doseLabel(FertilizerForm::waterSoluble, units), m_panel);
    m_lb->edit()->setObjectName(QStringLiteral("doseLbField"));
    m_cups = new OutlinedField(DoseRateGuidance::doseLabel(FertilizerForm::liquid, units), m_panel);
    m_cups->edit()->setObjectName(QStringLiteral("doseCupsField"));
    for (OutlinedField* f : {m_lb, m_cups}) {
        // Only a hint to on-screen keyboards; other text can still be entered, so the getters may
        // have nothing to return.
        f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        panel->addWidget(f);
        // textEdited fires for the user's typing but not for setText(), so filling the fields in
        // load() does not emit edited().
        connect(f->edit(), &QLineEdit::textEdited, this, &DoseRateOverride::edited);
    }
    column->addWidget(m_panel);
    show();
}

void DoseRateOverride::load(std::optional<double> lbPer1000Sqft, std::optional<double> cupsPer1000Sqft,
                            InjectorKind kind) {
    m_lb->edit()->setText(rateFieldText(lbPer1000Sqft, m_units));
    m_cups->edit()->setText(cupsRateFieldText(cupsPer1000Sqft, m_units));
    m_kind = kind;
    // Judged by the field texts just set, so this must follow both setText() calls. It assigns the
    // flag outright: loading two empty doses with differentialPressure folds a panel that was
    // open.
    m_expanded = !m_lb->edit()->text().isEmpty() || !m_cups->edit()->text().isEmpty() ||
                 kind != InjectorKind::differentialPressure;
    show();
}

void DoseRateOverride::setKind(InjectorKind kind) {
    // Repeating the current kind changes nothing, so a panel the user folded by hand is not opened
    // again.
    if (kind == m_kind)
        return;
    m_kind = kind;
    if (kind != InjectorKind::differentialPressure)
        m_expanded = true;
    show();
}

void DoseRateOverride::setForm(FertilizerForm form) {
    m_form = form;
    show();
}

std::optional<double> DoseRateOverride::doseLbPer1000Sqft() const {
    return parseRateField(m_lb->edit()->text(), m_units);
}

std::optional<double> DoseRateOverride::doseCupsPer1000Sqft() const {
    return parseCupsRateField(m_cups->edit()->text(), m_units);
}

// Syncs the widgets with the kind, form and fold flag. Like any method of this name in a QWidget
// subclass, it hides QWidget::show().
void DoseRateOverride::show() {
    m_toggle->setText(DoseRateGuidance::toggleText(m_kind, m_expanded));
    setButtonIcon(m_toggle, m_expanded ? QStringLiteral("unfold_less") : QStringLiteral("tune"));
    m_panel->setVisible(m_expanded);
    m_guidance->setText(DoseRateGuidance::calibrationGuidance(m_kind, m_units));
    // Exactly one field is visible inside the panel: cups for liquid, pounds for any other form.
    // Hiding a field keeps its text, so its getter still returns that dose after the form changes.
    m_lb->setVisible(m_form != FertilizerForm::liquid);
    m_cups->setVisible(m_form == FertilizerForm::liquid);
    m_lb->edit()->setPlaceholderText(DoseRateGuidance::doseHintLb(m_kind, m_units));
    m_cups->edit()->setPlaceholderText(DoseRateGuidance::doseHintCups(m_kind, m_units));
}

} // namespace vd
