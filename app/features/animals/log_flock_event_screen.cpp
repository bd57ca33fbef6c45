#include "features/animals/log_flock_event_screen.h"

#include "data/services/animals/public/poultry_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/animals/poultry_labels.h"
#include "shared/cost_field.h"
#include "shared/date_picker.h"
#include "shared/number_field.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/profile_units.h"
#include "shared/treatments/treatment_picker_field.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vd {

namespace {

bool flockEventHasValue(FlockEventType t) {
    return t == FlockEventType::fed || t == FlockEventType::watered || flockEventTakesTreatment(t);
}

std::optional<PoultrySubjectWords> flockSubjectOf(FlockEventType t) {
    const auto& w = AppLocalizations::ofOrTemplate();
    switch (t) {
    case FlockEventType::treatedManual:
        return PoultrySubjectWords{w.flockEventTreatment(), w.flockEventTreatmentHint()};
    case FlockEventType::vaccinated:
        return PoultrySubjectWords{w.flockEventVaccine(), w.flockEventVaccineHint()};
    case FlockEventType::dewormed:
        return PoultrySubjectWords{w.flockEventDewormer(), w.flockEventDewormerHint()};
    default:
        return std::nullopt;
    }
}

QString flockValueLabel(FlockEventType t) {
    const auto& w = AppLocalizations::ofOrTemplate();
    if (t == FlockEventType::fed)
        return w.flockEventAmountFed();
    if (t == FlockEventType::watered)
        return w.flockEventAmount();
    return w.flockEventDose();
}

// More than any one feeding, watering or dose, in any unit.
constexpr double kMaxFlockAmount = 1'000'000;

// The unit a new value starts in, in the profile's units.
QString flockUnitFor(FlockEventType t, Units units) {
    const bool metric = units == Units::metric;
    if (t == FlockEventType::fed)
        return metric ? QStringLiteral("kg") : QStringLiteral("lb");
    if (t == FlockEventType::watered)
        return metric ? QStringLiteral("L") : QStringLiteral("gal");
    return flockEventTakesTreatment(t) ? QStringLiteral("ml") : QString();
}

// The time of day after a picked date; none when dismissed.
std::optional<QTime> pickFlockEventTime(QWidget* parent, const QTime& initial) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("timePicker"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QTimeEdit(initial, &dialog);
    edit->setObjectName(QStringLiteral("timeEdit"));
    edit->setDisplayFormat(QStringLiteral("hh:mm"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("confirmButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->time();
}

} // namespace

QDateTime LogFlockEventScreen::atNoonIfNoTime(const QDate& day, const std::optional<QTime>& time) {
    const QTime t = time ? QTime(time->hour(), time->minute()) : QTime(12, 0);
    return QDateTime(day, t);
}

LogFlockEventScreen::LogFlockEventScreen(QString flockId, std::optional<FlockEvent> editing,
                                         ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(editing ? AppLocalizations::ofOrTemplate().flockEventEditTitle()
                              : AppLocalizations::ofOrTemplate().flockEventTitle(),
                      container, parent)
    , m_flockId(std::move(flockId))
    , m_editing(std::move(editing))
    , m_occurredAt(m_editing ? m_editing->occurredAt : Clock::now().toLocalTime())
    , m_profile(container) {
    setObjectName(QStringLiteral("logFlockEventScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    m_type = addChoice(t.poultryEventType(), "flockEventType");
    for (FlockEventType e : enumValues<FlockEventType>())
        m_type->addItem(PoultryLabels::flockEvent(e), enumName(e));
    m_when = addDateButton("flockEventWhen");
    m_subject = addField(QString(), "flockEventSubject");
    m_picker = new TreatmentPickerField(
        TreatmentTargetKind::flock, [this](const TreatmentType& picked) { onTreatmentPicked(picked); },
        [this](TreatmentCadence c) { m_cadence = c; }, this, container);
    m_picker->setObjectName(QStringLiteral("flockEventTreatment"));
    column()->addWidget(m_picker);
    if (!m_editing) {
        m_cost = new CostField(this, container);
        column()->addWidget(m_cost);
    }
    m_valueRow = addAmountRow(QString(), "flockEventValue", "flockEventUnit",
                              NumberRule::decimals(0, kMaxFlockAmount), m_value, m_unit);
    m_notes = addNotes(t.poultryNotes(), "flockEventNotes");

    if (m_editing) {
        m_type->setCurrentIndex(static_cast<int>(m_editing->eventType));
        if (m_editing->value)
            m_value->edit()->setText(poultryNumberText(*m_editing->value));
        // A stored value without its unit was typed before units were kept: the imperial default.
        const bool fedOrWatered =
            m_editing->eventType == FlockEventType::fed || m_editing->eventType == FlockEventType::watered;
        m_unit->edit()->setText(m_editing->unit.value_or(
            fedOrWatered ? flockUnitFor(m_editing->eventType, Units::imperial) : QString()));
        m_subject->edit()->setText(m_editing->subject.value_or(QString()));
        m_notes->setPlainText(m_editing->notes.value_or(QString()));
    } else {
        showDefaultUnit();
    }
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { onTypeChosen(); });
    // A new record's unit follows the profile's units until the user types one.
    if (!m_editing)
        followProfileUnits(m_profile, m_units, [this](Units units) {
            m_units = units;
            showDefaultUnit();
        });
    connect(m_when, &QPushButton::clicked, this, [this] { pickWhen(); });
    sync();
}

FlockEventType LogFlockEventScreen::type() const {
    return enumFromName<FlockEventType>(m_type->currentData().toString()).value_or(FlockEventType::other);
}

void LogFlockEventScreen::showDefaultUnit() {
    // A unit the user typed stays; an empty one or the one put in for another type follows the type.
    const QString shown = m_unit->edit()->text();
    if (!shown.isEmpty() && shown != m_defaultUnit)
        return;
    m_defaultUnit = flockUnitFor(type(), m_units);
    m_unit->edit()->setText(m_defaultUnit);
}

void LogFlockEventScreen::onTypeChosen() {
    showDefaultUnit();
    sync();
}

void LogFlockEventScreen::setOccurredAt(const QDateTime& at) {
    m_occurredAt = at;
    sync();
}

void LogFlockEventScreen::sync() {
    const FlockEventType t = type();
    const auto subject = flockSubjectOf(t);
    showSubjectField(m_subject, subject);
    const bool treatment = flockEventTakesTreatment(t);
    m_picker->setVisible(treatment);
    if (m_cost)
        m_cost->setVisible(treatment);
    m_valueRow->setVisible(flockEventHasValue(t));
    m_value->setLabel(flockValueLabel(t));
    m_when->setText(
        AppLocalizations::ofOrTemplate().flockEventWhen(DateFormats::yMMMdWithTime(m_occurredAt)));
}

void LogFlockEventScreen::pickWhen() {
    const QDate day =
        pickDate(this, m_occurredAt.date(), QDate(2010, 1, 1), Clock::now().toLocalTime().date())
            .value_or(QDate());
    if (!day.isValid())
        return;
    QPointer<LogFlockEventScreen> self(this);
    const auto time = pickFlockEventTime(this, m_occurredAt.time());
    if (!self)
        return;
    setOccurredAt(atNoonIfNoTime(day, time));
}

void LogFlockEventScreen::onTreatmentPicked(const TreatmentType& picked) {
    m_treatment = picked;
    m_cadence = {};
    showPickedTreatment(picked, m_picker, m_subject, m_subjectAutoFilled, m_notes);
}

void LogFlockEventScreen::save() {
    auto door = face<PoultryApi>();
    if (!door)
        return;
    const FlockEventType t = type();
    const bool costShown = !m_editing && flockEventTakesTreatment(t) && m_cost;
    if (!checkNumberFields({flockEventHasValue(t) ? m_value : nullptr}) || (costShown && !m_cost->check()))
        return;
    FlockEventInput in;
    in.editId = m_editing ? std::optional(m_editing->id) : std::nullopt;
    in.flockId = m_flockId;
    in.type = t;
    in.occurredAt = m_occurredAt;
    if (flockEventHasValue(t)) {
        in.value = m_value->value();
        in.unit = trimmedOrNone(m_unit->edit()->text());
    }
    if (flockSubjectOf(t))
        in.subject = trimmedOrNone(m_subject->edit()->text());
    in.notes = trimmedOrNone(m_notes->toPlainText());
    if (!m_editing && flockEventTakesTreatment(t)) {
        if (m_treatment)
            in.treatment = AppliedTreatment{m_treatment->id, m_cadence};
        if (m_cost) {
            in.cost = m_cost->amount();
            in.currencyCode = m_cost->currencyCode();
        }
    }
    write(door->saveFlockEvent(in));
}

} // namespace vd
