/*
 * Builds the form for one solution log entry, checks what was typed and hands the result to
 * HydroponicsApi. The action held in m_action steers the rest: it decides whether the water row is
 * shown and whether its text is read. On a press of the save button, save() parses the fields into
 * a Reading, lets rejection() judge it and only then sends a HydroLogEntry. A stored entry emits
 * saved(), which openLogSolutionSheet() turns into an accepted dialog; a refusal or a failed write
 * ends in the error label with the fields untouched.
 */
#include "features/plants/care/log_solution_sheet.h"
#include "l10n/app_localizations.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/hydroponics/public/hydroponics_api.h"
#include "features/plants/care/growing_labels.h"
#include "features/plants/care/log_sheet_parts.h"
#include "features/plants/plant_style.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

// Row order of the action drop-down. The activated handler turns a row number straight into an
// entry of this array, so the rows must be added from it, in this order, with nothing in between.
constexpr std::array kActionOrder{HydroSolutionAction::reading,       HydroSolutionAction::topUp,
                                  HydroSolutionAction::partialChange, HydroSolutionAction::fullChange,
                                  HydroSolutionAction::phAdjust,      HydroSolutionAction::ecAdjust,
                                  HydroSolutionAction::cleanFlush};

OutlinedField* numberField(const QString& label, const char* name, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(QString::fromLatin1(name));
    // The hint only steers on-screen keyboards and does not restrict what can be typed, so save()
    // still has to parse the text and cope with a missing number.
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

} // namespace

// Asked both when the water row is shown and when it is read, so that a volume is stored only for
// an action whose row is on screen.
bool LogSolutionSheet::addsWater(HydroSolutionAction action) {
    return action == HydroSolutionAction::topUp || action == HydroSolutionAction::partialChange ||
           action == HydroSolutionAction::fullChange;
}

// The first failing check wins, so one message is given at a time. A value that is absent skips
// its range check.
QString LogSolutionSheet::rejection(const Reading& r) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Only a plain reading must carry a measurement. A top-up or a flush with all fields blank
    // passes, because the action itself is worth logging.
    if (r.action == HydroSolutionAction::reading && !r.ec && !r.ph && !r.tempC)
        return t.plantsCareEnterEcPhTemperature();
    if (r.ec && *r.ec < 0)
        return t.plantsCareEcCantBelowMs();
    // Both ends of the scale are allowed: 0 and 14 pass, 14.1 and -0.1 are refused.
    if (r.ph && (*r.ph < 0 || *r.ph > 14))
        return t.plantsCarePhRunsFrom();
    if (addsWater(r.action) && r.water && *r.water < 0)
        return t.plantsCareWaterAddedCantBelow();
    return {};
}

LogSolutionSheet::LogSolutionSheet(QString plantingId, std::optional<HydroSystem> system,
                                   ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_plantingId(std::move(plantingId))
    , m_system(system)
    , m_ref(container)
    , m_date(logSheetToday()) {
    setObjectName(QStringLiteral("logSolutionSheet"));
    setOutlinedFields(this);
    // Must come before setDate() and showAction(), which write to the date button and the water
    // row created here.
    buildUi();
    setDate(m_date);
    showAction();
}

void LogSolutionSheet::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(styledLabel(t.plantsCareLogReading(), TypeRole::titleLarge, this));

    m_dateButton = logDateButton(this);
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        // Leaving the picker without a date keeps the one already set.
        if (const auto picked = pickLogDate(window(), m_date))
            setDate(*picked);
    });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateButton);
    dateRow->addStretch(1);
    column->addLayout(dateRow);

    m_actionCombo = new ChoiceDropDown(this);
    m_actionCombo->setObjectName(QStringLiteral("actionCombo"));
    for (const auto action : kActionOrder)
        m_actionCombo->addItem(hydroActionLabel(action), enumIndex(action));
    // activated comes from a user's pick, not from setCurrentIndex(), which is why setAction()
    // does the same work itself. The index is tested before the cast because -1 would become a
    // huge array position.
    connect(m_actionCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_action = index >= 0 ? kActionOrder[static_cast<std::size_t>(index)] : HydroSolutionAction::reading;
        showAction();
    });
    column->addWidget(labelledField(t.plantsCareWhatDidDo(), m_actionCombo, this));

    auto* readings = new QHBoxLayout;
    readings->setSpacing(spacing::m);
    m_ec = numberField(t.plantsCareEcMsCm(), "ecField", this);
    m_ph = numberField(QStringLiteral("pH"), "phField", this);
    // The fish feed the solution of an aquaponic system: its EC is not dosed, so not logged here.
    m_ec->setVisible(m_system != HydroSystem::aquaponics);
    readings->addWidget(m_ec, 1);
    readings->addWidget(m_ph, 1);
    column->addLayout(readings);
    m_temp = numberField(t.plantsCareSolutionTempC(), "tempField", this);
    column->addWidget(m_temp);
    for (auto* field : {m_ec, m_ph, m_temp})
        connect(field->edit(), &QLineEdit::textChanged, this, &LogSolutionSheet::clearError);

    // The volume and its unit share this parent, so showing or hiding the one widget switches
    // both.
    m_waterRow = new QWidget(this);
    auto* waterRow = new QHBoxLayout(m_waterRow);
    waterRow->setContentsMargins(0, 0, 0, 0);
    waterRow->setSpacing(spacing::m);
    m_water = numberField(t.plantsCareWaterAdded(), "waterField", m_waterRow);
    connect(m_water->edit(), &QLineEdit::textChanged, this, &LogSolutionSheet::clearError);
    waterRow->addWidget(m_water, 1);
    m_unitCombo = new ChoiceDropDown(m_waterRow);
    m_unitCombo->setObjectName(QStringLiteral("volumeUnitCombo"));
    // The item data is what save() casts back to HydroVolumeUnit. Liters is added first and so is
    // the unit selected at the start.
    m_unitCombo->addItem(hydroVolumeUnitLabel(HydroVolumeUnit::liters), enumIndex(HydroVolumeUnit::liters));
    m_unitCombo->addItem(hydroVolumeUnitLabel(HydroVolumeUnit::gallons), enumIndex(HydroVolumeUnit::gallons));
    waterRow->addWidget(m_unitCombo, 0, Qt::AlignBottom);
    column->addWidget(m_waterRow);

    m_notes = logNotesEdit(this);
    column->addWidget(m_notes);
    m_error = logErrorLabel(this);
    column->addWidget(m_error);
    m_save = filledButton(t.plantsSave(), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, &LogSolutionSheet::save);
    column->addWidget(m_save);
}

void LogSolutionSheet::setDate(const QDate& date) {
    m_date = date;
    m_dateButton->setText(logDateText(date));
}

// Changing the index from code does not emit activated, so m_action and the water row are brought
// in line here by hand.
void LogSolutionSheet::setAction(HydroSolutionAction action) {
    m_action = action;
    m_actionCombo->setCurrentIndex(m_actionCombo->findData(enumIndex(action)));
    showAction();
}

void LogSolutionSheet::showAction() {
    const bool water = addsWater(m_action);
    // isVisibleTo() tells whether the row would show once the sheet does. isVisible() is false for
    // everything before the sheet is on screen, so the constructor's call would take the row for
    // hidden already, return early and leave it showing for a reading. The early return also
    // spares a refit when the answer stays the same, as from topUp to fullChange.
    if (water == m_waterRow->isVisibleTo(this))
        return;
    m_waterRow->setVisible(water);
    refitSheet(this);
}

void LogSolutionSheet::clearError() {
    // Runs on each change of text, so a label that is already empty is left alone.
    if (!m_error->text().isEmpty())
        showLogError(m_error, {});
}

void LogSolutionSheet::save() {
    // Off while the entry is written: one press, one entry.
    if (!m_save->isEnabled())
        return;
    Reading r;
    r.action = m_action;
    // isHidden() reflects the field's own setting, not whether the sheet is on screen, so EC is
    // dropped exactly when buildUi() hid it.
    r.ec = m_ec->isHidden() ? std::nullopt : DecimalText::parse(m_ec->edit()->text());
    r.ph = DecimalText::parse(m_ph->edit()->text());
    r.tempC = DecimalText::parse(m_temp->edit()->text());
    // Text typed for a top-up stays in the field after switching to another action. With "5" typed
    // and the action then set to reading, water is none here and no volume is stored.
    r.water = addsWater(m_action) ? DecimalText::parse(m_water->edit()->text()) : std::nullopt;
    if (const QString why = rejection(r); !why.isEmpty()) {
        showLogError(m_error, why);
        return;
    }
    HydroLogEntry entry;
    entry.plantingId = m_plantingId;
    entry.action = m_action;
    entry.loggedAt = dateOnly(m_date);
    entry.ec = r.ec;
    entry.ph = r.ph;
    entry.solutionTempC = r.tempC;
    entry.volumeAdded = r.water;
    // A unit means nothing without an amount, so it is set only beside a volume.
    if (r.water)
        entry.volumeAddedUnit = static_cast<HydroVolumeUnit>(m_unitCombo->currentData().toInt());
    entry.notes = m_notes->toPlainText();
    // Both answers below switch the button on again; a path that did not would leave the sheet
    // unable to save.
    m_save->setEnabled(false);
    whenAnswered(
        this, m_ref.read(faceProvider<HydroponicsApi>())->logSolution(entry),
        [this] {
            m_save->setEnabled(true);
            Q_EMIT saved();
        },
        [this](const Failure& failure) {
            m_save->setEnabled(true);
            showLogSaveFailure(m_error, failure, QStringLiteral("log solution sheet"));
        });
}

QCoro::Task<bool> openLogSolutionSheet(QWidget* context, ProviderContainer* container, QString plantingId,
                                       std::optional<HydroSystem> system) {
    auto* content = new LogSolutionSheet(std::move(plantingId), system, container);
    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("logSolutionBottomSheet"));
    // Only a stored entry closes the sheet from here. After a failed write it stays open for
    // another try, and dismissing it gives a code other than Accepted, hence false.
    QObject::connect(content, &LogSolutionSheet::saved, sheet, &QDialog::accept);
    const int code = co_await execAsync(sheet);
    co_return code == QDialog::Accepted;
}

} // namespace vd
