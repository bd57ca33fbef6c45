#include "shared/setup/irrigation_step.h"

#include "data/services/plants/public/planting_edit.h"
#include "l10n/app_localizations.h"
#include "shared/choice_drop_down.h"
#include "shared/icons.h"
#include "shared/irrigation_labels.h"
#include "shared/outlined_field.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
constexpr IrrigationType kTypes[] = {IrrigationType::none,       IrrigationType::drip,
                                     IrrigationType::soakerHose, IrrigationType::sprinkler,
                                     IrrigationType::microSpray, IrrigationType::handWater};
constexpr SoilType kSoils[] = {SoilType::sandy, SoilType::sandyLoam,    SoilType::loam, SoilType::clayLoam,
                               SoilType::clay,  SoilType::raisedBedMix, SoilType::mixed};

QComboBox* dropDown(QWidget* parent, const char* name) {
    auto* box = new ChoiceDropDown(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(typeFont(TypeRole::bodyLarge));
    box->setMinimumHeight(48);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    setLargeField(box);
    return box;
}
} // namespace

// The plant screens name the watering methods and soils with the same words.
QString IrrigationStep::typeLabel(IrrigationType type) {
    return irrigationTypeLabel(type);
}

QString IrrigationStep::soilLabel(SoilType soil) {
    return soilTypeLabel(soil);
}

IrrigationStep::IrrigationStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("irrigationStep"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    QWidget* content = c->parentWidget();

    m_heading = addHeadline(QString());
    addMutedText(t.wizardIrrigationIntro());

    addSectionTitle(t.wizardIrrigationSystem());
    m_type = dropDown(content, "irrigationTypeList");
    for (IrrigationType type : kTypes)
        m_type->addItem(typeLabel(type));
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        controller().setIrrigationType(index < 0 ? IrrigationType::none : kTypes[index]);
    });
    c->addWidget(m_type);
    addMutedText(t.wizardIrrigationMainHint(), TypeRole::bodySmall);

    auto* handCard = card(content, "handWaterCard", SurfaceRole::containerHigh);
    auto* handRow = new QHBoxLayout(handCard);
    handRow->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    handRow->setSpacing(spacing::m);
    handRow->addWidget(Icons::label(QStringLiteral("water_drop"), 24, s.primary, handCard), 0, Qt::AlignTop);
    handRow->addWidget(text(t.wizardIrrigationHandWater(), TypeRole::bodyMedium, {}, handCard), 1);
    m_handWaterCard = handCard;
    c->addWidget(handCard);

    m_schedule = new QWidget(content);
    m_schedule->setObjectName(QStringLiteral("scheduleSection"));
    auto* schedule = new QVBoxLayout(m_schedule);
    schedule->setContentsMargins(0, spacing::s, 0, 0);
    schedule->setSpacing(spacing::m);
    schedule->addWidget(text(t.wizardIrrigationScheduleSection(), TypeRole::titleMedium, {}, m_schedule));
    schedule->addWidget(text(t.wizardIrrigationScheduleHint(), TypeRole::bodySmall, s.outline, m_schedule));
    auto* fields = new QHBoxLayout;
    fields->setSpacing(spacing::m);
    auto* minutes = new OutlinedField(t.wizardIrrigationMinutesLabel(), m_schedule);
    minutes->setHint(t.wizardIrrigationMinutesHint());
    m_minutes = minutes->edit();
    m_minutes->setObjectName(QStringLiteral("minutesField"));
    auto* runs = new OutlinedField(t.wizardIrrigationRunsLabel(), m_schedule);
    runs->setHint(t.wizardIrrigationRunsHint());
    m_runs = runs->edit();
    m_runs->setObjectName(QStringLiteral("runsField"));
    for (QLineEdit* edit : {m_minutes, m_runs})
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    fields->addWidget(minutes, 1);
    fields->addWidget(runs, 1);
    schedule->addLayout(fields);
    // Read once: later changes of the record do not rewrite the fields.
    const WizardData& start = data();
    if (start.irrigationMinutesPerRun)
        m_minutes->setText(QString::number(*start.irrigationMinutesPerRun));
    if (start.irrigationRunsPerWeek)
        m_runs->setText(QString::number(*start.irrigationRunsPerWeek));
    connect(m_minutes, &QLineEdit::textChanged, this,
            [this](const QString& t) { controller().setIrrigationMinutes(wholeNumber(t)); });
    connect(m_runs, &QLineEdit::textChanged, this,
            [this](const QString& t) { controller().setIrrigationRuns(wholeNumber(t)); });
    c->addWidget(m_schedule);

    m_soilSection = new QWidget(content);
    m_soilSection->setObjectName(QStringLiteral("soilSection"));
    auto* soil = new QVBoxLayout(m_soilSection);
    soil->setContentsMargins(0, spacing::s, 0, 0);
    soil->setSpacing(spacing::m);
    soil->addWidget(text(t.wizardIrrigationSoilSection(), TypeRole::titleMedium, {}, m_soilSection));
    soil->addWidget(text(t.wizardIrrigationSoilHint(), TypeRole::bodySmall, s.outline, m_soilSection));
    m_soil = dropDown(m_soilSection, "soilTypeList");
    for (SoilType type : kSoils)
        m_soil->addItem(soilLabel(type));
    connect(m_soil, &QComboBox::activated, this,
            [this](int index) { controller().setSoilType(index < 0 ? SoilType::loam : kSoils[index]); });
    soil->addWidget(m_soil);
    c->addWidget(m_soilSection);

    c->addStretch(1);
    addButtonRow(true);
    followData([this](const WizardData& d) { showData(d); });
}

void IrrigationStep::showData(const WizardData& d) {
    m_heading->setText(AppLocalizations::ofOrTemplate().wizardIrrigationHeadline(enumName(d.propertyKind)));
    const IrrigationType type = d.irrigationType.value_or(IrrigationType::none);
    const QSignalBlocker typeBlocker(m_type);
    m_type->setCurrentIndex(
        static_cast<int>(std::find(std::begin(kTypes), std::end(kTypes), type) - std::begin(kTypes)));
    const SoilType soil = d.soilType.value_or(SoilType::loam);
    const QSignalBlocker soilBlocker(m_soil);
    m_soil->setCurrentIndex(
        static_cast<int>(std::find(std::begin(kSoils), std::end(kSoils), soil) - std::begin(kSoils)));
    m_handWaterCard->setVisible(type == IrrigationType::handWater);
    m_schedule->setVisible(type != IrrigationType::none && type != IrrigationType::handWater);
    m_soilSection->setVisible(type != IrrigationType::none);
}

} // namespace vd
