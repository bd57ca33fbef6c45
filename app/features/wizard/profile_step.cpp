#include "features/wizard/profile_step.h"

#include "l10n/app_localizations.h"
#include "shared/outlined_field.h"
#include "shared/segmented_button.h"
#include "shared/setup/property_kind_choice.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr Units kUnits[] = {Units::imperial, Units::metric};

// A left-to-right mark keeps the degree sign before a Latin unit letter in a right-to-left row;
// an Arabic unit needs none.
QString unitsLabel(const QString& text) {
    return text.size() > 1 && text.at(1).unicode() < 0x80 ? QChar(0x200E) + text : text;
}

template <class E, std::size_t N> int indexOf(const E (&values)[N], E value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return 0;
}
} // namespace

ProfileStep::ProfileStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("profileStep"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    QWidget* content = c->parentWidget();

    addHeadline(t.wizardProfileHeadline());
    addMutedText(t.wizardProfileNameIntro());
    auto* field = new OutlinedField(t.wizardProfileNameLabel(), content);
    field->setMaxChars(OutlinedField::kNameMaxChars);
    m_name = field->edit();
    m_name->setObjectName(QStringLiteral("displayNameField"));
    // Read once: the field does not follow later changes of the record.
    m_name->setText(data().displayName.value_or(QString()));
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { controller().setName(text); });
    connect(m_name, &QLineEdit::returnPressed, m_name, [this] { m_name->clearFocus(); });
    c->addWidget(field);

    addSectionTitle(t.wizardProfilePlaceSection());
    addMutedText(t.wizardProfilePlaceHint(), TypeRole::bodySmall);
    m_kind = new PropertyKindChoice(content);
    connect(m_kind, &PropertyKindChoice::kindChosen, this,
            [this](PropertyKind kind) { controller().setPropertyKind(kind); });
    c->addWidget(m_kind);

    addSectionTitle(t.wizardProfileUnitsSection());
    m_units = new SegmentedButton(
        std::vector<SegmentedButton::Segment>{
            {unitsLabel(t.wizardUnitsImperial()), {}, QStringLiteral("segment0")},
            {unitsLabel(t.wizardUnitsMetric()), {}, QStringLiteral("segment1")}},
        content);
    m_units->setObjectName(QStringLiteral("unitsSegments"));
    m_units->setFillsWidth(true);
    connect(m_units, &SegmentedButton::chosen, this, [this](int i) { controller().setUnits(kUnits[i]); });
    c->addWidget(m_units);

    c->addStretch(1);
    addButtonRow(false);
    followData([this](const WizardData& d) { showData(d); });
}

void ProfileStep::showData(const WizardData& d) {
    m_kind->setKind(d.propertyKind);
    m_units->setCurrent(indexOf(kUnits, d.units));
}

} // namespace vd
