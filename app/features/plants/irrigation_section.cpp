/*
 * Lets the user choose how a plant is watered, and keeps the answer in m_choice. Data runs both
 * ways: a click or keystroke is written to m_choice at once, with no apply step, and showChoice
 * copies m_choice back into the widgets. The handlers listen to signals that only user input
 * raises, so this copying back cannot set them off. The zone list comes from a provider that is
 * listened to only while the zone mode is selected, and showZones draws its loading, error, empty
 * or filled state.
 */
#include "features/plants/irrigation_section.h"

#include "data/helpers/friendly_error.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/choice_drop_down.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/style_role.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vd {

// A failed lookup is passed on as the provider's error state, which showZones puts into words with
// friendlyError. The section takes the zones from here alone and keeps no copy beyond the items of
// the drop-down.
const FutureProvider<std::vector<IrrigationZone>> irrigatedZonesProvider(
    QStringLiteral("irrigatedZonesProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<IrrigationApi>())->attachableZones()); },
    Lifetime::autoDispose);

namespace {
QLineEdit* numberField(QWidget* parent, const QString& name, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    // The hint only affects on-screen keyboards. Entries are kept in the choice as text, exactly
    // as typed, so a half-typed or empty number survives a change of mode.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

} // namespace

// Builds the widgets for each mode up front; showChoice later only shows or hides them. That is
// why it can use every pointer without checking whether its part of the form exists yet.
IrrigationSection::IrrigationSection(IrrigationChoice& choice, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_choice(choice)
    , m_container(container) {
    setObjectName(QStringLiteral("irrigationSection"));
    const auto& t = plantTexts();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    auto* intro = styledLabel(t.plantsIrrigationIntro(), TypeRole::bodySmall, this, s.outline);
    intro->setWordWrap(true);
    column->addWidget(intro);

    m_modes = new QButtonGroup(this);
    const std::vector<std::tuple<IrrigationMode, QString, QString, const char*>> modes{
        {IrrigationMode::off, t.plantsIrrOff(), t.plantsIrrOffSub(), "irrigationOff"},
        {IrrigationMode::attachZone, t.plantsIrrZone(), t.plantsIrrZoneSub(), "irrigationZone"},
        {IrrigationMode::inherit, t.plantsIrrInherit(), t.plantsIrrInheritSub(), "irrigationInherit"},
        {IrrigationMode::custom, t.plantsIrrCustom(), t.plantsIrrCustomSub(), "irrigationCustom"}};
    for (const auto& [mode, title, subtitle, name] : modes) {
        auto* radio = new QRadioButton(title, this);
        radio->setObjectName(QString::fromLatin1(name));
        // The button id is the enum value itself, which lets the click handler cast it straight
        // back to a mode and lets showChoice find the button for a mode.
        m_modes->addButton(radio, static_cast<int>(mode));
        column->addWidget(radio);
        auto* sub = styledLabel(subtitle, TypeRole::bodySmall, this, s.outline);
        sub->setWordWrap(true);
        sub->setContentsMargins(26, 0, 0, spacing::xs);
        column->addWidget(sub);
        // Built inside the loop so that the zone box lands right under its own radio button and
        // subtitle, not after the last mode. showChoice uses m_zoneBox unconditionally, so the
        // attachZone entry has to stay in the list.
        if (mode == IrrigationMode::attachZone) {
            m_zoneBox = new QWidget(this);
            auto* zoneColumn = new QVBoxLayout(m_zoneBox);
            zoneColumn->setContentsMargins(26, 0, 0, spacing::s);
            m_zoneLoading = new QProgressBar(m_zoneBox);
            // An empty range makes Qt show a moving busy bar, as the lookup has no measurable
            // progress.
            m_zoneLoading->setRange(0, 0);
            m_zoneLoading->setMaximumHeight(4);
            m_zoneLoading->setTextVisible(false);
            m_zoneMessage = styledLabel({}, TypeRole::bodySmall, m_zoneBox, s.outline);
            m_zoneMessage->setObjectName(QStringLiteral("zoneMessage"));
            m_zoneMessage->setWordWrap(true);
            m_zone = new ChoiceDropDown(m_zoneBox);
            m_zone->setObjectName(QStringLiteral("zoneCombo"));
            zoneColumn->addWidget(m_zoneLoading);
            zoneColumn->addWidget(m_zoneMessage);
            zoneColumn->addWidget(labelledField(t.plantsIrrZoneLabel(), m_zone, m_zoneBox));
            column->addWidget(m_zoneBox);
            // activated fires when the user picks an item, not when code changes the index.
            // Refilling the list in showZones therefore cannot overwrite the stored zone.
            connect(m_zone, QOverload<int>::of(&QComboBox::activated), this,
                    [this](int index) { m_choice.zoneId = m_zone->itemData(index).toString(); });
        }
    }
    // Only clicks raise idClicked, so the setChecked call in showChoice does not lead back here.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int id) {
        m_choice.mode = static_cast<IrrigationMode>(id);
        showChoice();
    });

    m_custom = new QWidget(this);
    auto* custom = new QVBoxLayout(m_custom);
    custom->setContentsMargins(0, spacing::s, 0, 0);
    custom->setSpacing(spacing::s);
    m_type = new ChoiceDropDown(m_custom);
    m_type->setObjectName(QStringLiteral("irrigationType"));
    // Each item carries its enum index as data and the handler reads that, not the row, so the
    // rows can be reordered without changing what is stored.
    for (IrrigationType type : {IrrigationType::drip, IrrigationType::soakerHose, IrrigationType::sprinkler,
                                IrrigationType::microSpray, IrrigationType::handWater})
        m_type->addItem(irrigationTypeLabel(type), enumIndex(type));
    connect(m_type, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_choice.type = static_cast<IrrigationType>(m_type->itemData(index).toInt());
    });
    custom->addWidget(labelledField(t.plantsIrrSystem(), m_type, m_custom));
    m_minutes = numberField(m_custom, QStringLiteral("irrigationMinutes"), QString());
    // textEdited reports typing only; the setText calls in showChoice do not come back through
    // here.
    connect(m_minutes, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_choice.minutesText = text; });
    custom->addWidget(labelledField(t.plantsIrrMinutes(), m_minutes, m_custom));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_frequencyModes = new QButtonGroup(this);
    for (const auto& [mode, text, name] :
         {std::tuple{FrequencyMode::daysPerWeek, t.plantsIrrDaysWeek(), "daysPerWeekSegment"},
          std::tuple{FrequencyMode::everyNDays, t.plantsIrrEveryN(), "everyNDaysSegment"}}) {
        auto* segment = new QPushButton(text, m_custom);
        segment->setObjectName(QString::fromLatin1(name));
        segment->setCheckable(true);
        setStyleRole(segment, StyleRole::segment);
        m_frequencyModes->addButton(segment, static_cast<int>(mode));
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    m_frequencyModes->setExclusive(true);
    // The switch keeps the number and changes its meaning: a typed 3 reads as three days per week
    // in one mode and as an interval of 3 in the other. showChoice has to run so that the caption
    // says which.
    connect(m_frequencyModes, &QButtonGroup::idClicked, this, [this](int id) {
        m_choice.frequencyMode = static_cast<FrequencyMode>(id);
        showChoice();
    });
    custom->addLayout(segments);
    m_frequency = numberField(m_custom, QStringLiteral("irrigationFrequency"), QString());
    connect(m_frequency, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_choice.frequencyText = text; });
    // Made without a caption, because the wording depends on the frequency mode. The label is
    // looked up inside the box and kept, and showChoice sets its text without a null check, so the
    // box has to contain a QLabel.
    auto* frequencyBox = labelledField(QString(), m_frequency, m_custom);
    m_frequencyLabel = frequencyBox->findChild<QLabel*>();
    custom->addWidget(frequencyBox);
    m_runsPerDay = numberField(m_custom, QStringLiteral("irrigationRunsPerDay"), QString());
    connect(m_runsPerDay, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_choice.runsPerDayText = text; });
    custom->addWidget(labelledField(t.plantsIrrSessions(), m_runsPerDay, m_custom));
    m_soil = new ChoiceDropDown(m_custom);
    m_soil->setObjectName(QStringLiteral("irrigationSoil"));
    // The inherit row is added without data and has to stay first: the handler takes missing data
    // to mean no soil of its own, and showChoice selects row 0 for that case.
    m_soil->addItem(t.plantsIrrInheritChoice());
    for (SoilType soil : enumValues<SoilType>())
        m_soil->addItem(soilTypeLabel(soil), enumIndex(soil));
    connect(m_soil, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const QVariant v = m_soil->itemData(index);
        m_choice.soil =
            v.isValid() ? std::optional<SoilType>(static_cast<SoilType>(v.toInt())) : std::nullopt;
    });
    custom->addWidget(labelledField(t.plantsIrrSoil(), m_soil, m_custom));
    m_mulch = new ChoiceDropDown(m_custom);
    m_mulch->setObjectName(QStringLiteral("irrigationMulch"));
    m_mulch->addItem(t.plantsIrrInheritChoice());
    for (MulchType mulch : enumValues<MulchType>())
        m_mulch->addItem(mulchTypeLabel(mulch), enumIndex(mulch));
    // Works like the soil list: the first row has no data and clears the value, while any other
    // row stores its mulch type.
    connect(m_mulch, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const QVariant v = m_mulch->itemData(index);
        m_choice.mulch =
            v.isValid() ? std::optional<MulchType>(static_cast<MulchType>(v.toInt())) : std::nullopt;
    });
    custom->addWidget(labelledField(t.plantsIrrMulch(), m_mulch, m_custom));
    column->addWidget(m_custom);
    // Has to come last, since it touches the widgets of all the parts above. It also brings up the
    // values that the choice already held.
    showChoice();
}

// Can be run at any time and any number of times: it writes only to widgets and the zone
// subscription, never to m_choice.
void IrrigationSection::showChoice() {
    const auto& t = plantTexts();
    if (auto* b = m_modes->button(static_cast<int>(m_choice.mode)))
        b->setChecked(true);
    const bool attach = m_choice.mode == IrrigationMode::attachZone;
    m_zoneBox->setVisible(attach);
    // Subscribes only on entering the zone mode; further calls while it stays selected keep the
    // existing subscription. showZones is called directly as well, so the box shows the present
    // state without waiting for a change to be reported.
    if (attach && !m_zones) {
        m_zones = m_container.listen(irrigatedZonesProvider, [this](const auto&) { showZones(); });
        showZones();
    } else if (!attach) {
        // Leaving the zone mode ends the subscription, so a late answer no longer redraws a hidden
        // box. Coming back subscribes anew.
        m_zones.reset();
    }
    m_custom->setVisible(m_choice.mode == IrrigationMode::custom);
    // findData gives -1 for a value that is not in the list, and the max turns that into row 0, so
    // the box is not left blank.
    m_type->setCurrentIndex(std::max(0, m_type->findData(enumIndex(m_choice.type))));
    // Text is set only when it differs, because setText would move the cursor to the end and drop
    // the undo history. The same goes for the two number fields below.
    if (m_minutes->text() != m_choice.minutesText)
        m_minutes->setText(m_choice.minutesText);
    if (auto* b = m_frequencyModes->button(static_cast<int>(m_choice.frequencyMode)))
        b->setChecked(true);
    m_frequencyLabel->setText(m_choice.frequencyMode == FrequencyMode::daysPerWeek ? t.plantsIrrDaysPerWeek()
                                                                                   : t.plantsIrrInterval());
    if (m_frequency->text() != m_choice.frequencyText)
        m_frequency->setText(m_choice.frequencyText);
    if (m_runsPerDay->text() != m_choice.runsPerDayText)
        m_runsPerDay->setText(m_choice.runsPerDayText);
    // No soil selects row 0, the inherit row. A soil that is set is looked up by its data, and row
    // 0 is also the fallback if it is not found; mulch follows the same rule.
    m_soil->setCurrentIndex(m_choice.soil ? std::max(0, m_soil->findData(enumIndex(*m_choice.soil))) : 0);
    m_mulch->setCurrentIndex(m_choice.mulch ? std::max(0, m_mulch->findData(enumIndex(*m_choice.mulch))) : 0);
}

// Runs on each change of the provider, so every path sets the visibility of the bar, the message
// and the field afresh instead of relying on what the last call left.
void IrrigationSection::showZones() {
    const auto& state = m_container.read(irrigatedZonesProvider);
    // Only a first load counts as loading. While a reload still holds earlier zones, the list
    // stays up and does not give way to the bar.
    const bool loading = state.isLoading() && !state.hasValue();
    m_zoneLoading->setVisible(loading);
    // Hiding the parent hides the caption together with the drop-down. This relies on
    // labelledField giving the drop-down a box of its own; if its parent were m_zoneBox, the
    // message would vanish as well.
    auto* zoneField = m_zone->parentWidget();
    if (loading) {
        m_zoneMessage->hide();
        zoneField->hide();
        return;
    }
    if (state.hasError()) {
        m_zoneMessage->setText(friendlyError(state.errorPtr()));
        m_zoneMessage->show();
        zoneField->hide();
        return;
    }
    const auto& zones = state.value();
    if (zones.empty()) {
        QFont f = m_zoneMessage->font();
        f.setItalic(true);
        m_zoneMessage->setFont(f);
        m_zoneMessage->setText(plantTexts().plantsIrrNoZones());
        m_zoneMessage->show();
        zoneField->hide();
        return;
    }
    m_zoneMessage->hide();
    zoneField->show();
    // Emptied first, since this runs again whenever the zones change and would otherwise list them
    // twice.
    m_zone->clear();
    for (const auto& z : zones)
        m_zone->addItem(z.name, z.id);
    // With no stored zone, or one that is not in the list, the index is -1 and nothing appears
    // selected, so the first zone is not shown as if the user had picked it.
    m_zone->setCurrentIndex(m_choice.zoneId ? m_zone->findData(*m_choice.zoneId) : -1);
}

} // namespace vd
