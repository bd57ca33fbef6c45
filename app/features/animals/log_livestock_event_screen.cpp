#include "features/animals/log_livestock_event_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/animals/public/animals_api.h"
#include "data/services/animals/public/livestock_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/animals/livestock_labels.h"
#include "shared/animals/withdrawal_note.h"
#include "shared/cost_field.h"
#include "shared/date_picker.h"
#include "shared/number_field.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/profile_units.h"
#include "shared/treatments/treatment_picker_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

using LE = LivestockEventType;

bool livestockHasValueField(LE t) {
    switch (t) {
    case LE::fed:
    case LE::watered:
    case LE::weighed:
    case LE::milkLogged:
    case LE::sheared:
    case LE::vaccinated:
    case LE::dewormed:
    case LE::treatedManual:
    case LE::gaveBirth:
    case LE::parasiteCheck:
    case LE::bodyCondition:
    case LE::ironShot:
    case LE::litterWeaned:
        return true;
    default:
        return false;
    }
}

bool livestockHasUnitField(LE t) {
    return livestockHasValueField(t) && t != LE::gaveBirth && t != LE::parasiteCheck &&
           t != LE::bodyCondition && t != LE::litterWeaned;
}

std::optional<PoultrySubjectWords> livestockSubjectOf(LE t) {
    const auto& w = AppLocalizations::ofOrTemplate();
    switch (t) {
    case LE::vaccinated:
        return PoultrySubjectWords{w.livestockSubjectVaccine(), w.livestockSubjectVaccineHint()};
    case LE::dewormed:
        return PoultrySubjectWords{w.livestockSubjectDewormer(), w.livestockSubjectDewormerHint()};
    case LE::bred:
        return PoultrySubjectWords{w.livestockSubjectSire(), w.livestockSubjectSireHint()};
    case LE::treatedManual:
        return PoultrySubjectWords{w.livestockSubjectTreatment(), w.livestockSubjectTreatmentHint()};
    case LE::illness:
        return PoultrySubjectWords{w.livestockSubjectCondition(), QString()};
    case LE::pregCheck:
        return PoultrySubjectWords{w.livestockSubjectResult(), QString()};
    case LE::feedChanged:
        return PoultrySubjectWords{w.livestockSubjectFeedType(), QString()};
    default:
        return std::nullopt;
    }
}

QString livestockValueLabel(LE t) {
    const auto& w = AppLocalizations::ofOrTemplate();
    switch (t) {
    case LE::fed:
        return w.livestockValueAmountFed();
    case LE::weighed:
        return w.livestockValueWeight();
    case LE::vaccinated:
    case LE::dewormed:
    case LE::treatedManual:
    case LE::ironShot:
        return w.livestockValueDose();
    case LE::sheared:
        return w.livestockValueFleece();
    case LE::milkLogged:
        return w.livestockValueYield();
    case LE::gaveBirth:
        return w.livestockValueOffspring();
    case LE::parasiteCheck:
        return w.livestockValueFamacha();
    case LE::bodyCondition:
        return w.livestockValueBcs();
    case LE::litterWeaned:
        return w.livestockValueWeaned();
    default:
        return w.livestockValueAmount();
    }
}

// The unit a new value starts in, in the profile's units.
QString livestockDefaultUnit(LE t, Units units) {
    const bool metric = units == Units::metric;
    switch (t) {
    case LE::fed:
    case LE::weighed:
    case LE::sheared:
        return metric ? QStringLiteral("kg") : QStringLiteral("lb");
    case LE::watered:
        return metric ? QStringLiteral("L") : QStringLiteral("gal");
    case LE::milkLogged:
        return metric ? QStringLiteral("L") : QStringLiteral("qt");
    default:
        return {};
    }
}

// What each type's number can be: a count of young, a FAMACHA score (1 to 5), a body condition
// score (1 to 9, halves allowed, on the longest scale in use), or an amount.
NumberRule livestockValueRule(LE t) {
    switch (t) {
    case LE::gaveBirth:
    case LE::litterWeaned:
        return NumberRule::wholeNumbers(0, 30);
    case LE::parasiteCheck:
        return NumberRule::wholeNumbers(1, 5);
    case LE::bodyCondition:
        return NumberRule::decimals(1, 9, 1);
    default:
        return NumberRule::decimals(0, 1'000'000);
    }
}

} // namespace

QString labelForLivestockEventType(LivestockEventType type) {
    return LivestockLabels::event(type);
}

bool eventTypeApplies(LivestockEventType type, LivestockKind kind, LivestockSex sex) {
    const bool femaleOk = sex == LivestockSex::female || sex == LivestockSex::unknown;
    const bool intactOk = sex == LivestockSex::maleIntact || sex == LivestockSex::unknown;
    switch (type) {
    case LE::sheared:
    case LE::parasiteCheck:
        return kind == LivestockKind::goat || kind == LivestockKind::sheep || kind == LivestockKind::other;
    case LE::milkLogged:
    case LE::gaveBirth:
    case LE::pregCheck:
        return femaleOk;
    case LE::disbudded:
        return kind == LivestockKind::goat || kind == LivestockKind::cow || kind == LivestockKind::other;
    case LE::castrated:
        return intactOk;
    case LE::ironShot:
        return kind == LivestockKind::pig || kind == LivestockKind::other;
    case LE::litterWeaned:
        return femaleOk &&
               (kind == LivestockKind::pig || kind == LivestockKind::rabbit || kind == LivestockKind::other);
    default:
        return true;
    }
}

std::vector<LivestockEventType> livestockEventTypesFor(std::optional<LivestockKind> kind,
                                                       std::optional<LivestockSex> sex) {
    std::vector<LivestockEventType> out;
    for (LE t : enumValues<LivestockEventType>())
        if (!kind || !sex || eventTypeApplies(t, *kind, *sex))
            out.push_back(t);
    return out;
}

LogLivestockEventScreen::LogLivestockEventScreen(QString livestockId, std::optional<LivestockKind> kind,
                                                 std::optional<LivestockSex> sex,
                                                 std::optional<LivestockEvent> editing,
                                                 ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(editing ? AppLocalizations::ofOrTemplate().livestockEventEditTitle()
                              : AppLocalizations::ofOrTemplate().livestockEventTitle(),
                      container, parent)
    , m_livestockId(std::move(livestockId))
    , m_editing(std::move(editing))
    , m_occurredAt(m_editing ? m_editing->occurredAt : Clock::now())
    , m_profile(container) {
    setObjectName(QStringLiteral("logLivestockEventScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    m_type = addChoice(t.livestockEventType(), "livestockEventType");
    m_when = addDateButton("livestockEventWhen");
    m_withdrawal = new WithdrawalNote(this);
    column()->addWidget(m_withdrawal);
    m_subject = addField(QString(), "livestockEventSubject");
    m_picker = new TreatmentPickerField(
        TreatmentTargetKind::livestock, [this](const TreatmentType& picked) { onTreatmentPicked(picked); },
        [this](TreatmentCadence c) { m_cadence = c; }, this, this->container());
    m_picker->setObjectName(QStringLiteral("livestockEventTreatment"));
    column()->addWidget(m_picker);
    m_cost = new CostField(this, this->container());
    m_cost->setObjectName(QStringLiteral("livestockEventCost"));
    column()->addWidget(m_cost);
    m_valueRow = addAmountRow(QString(), "livestockEventValue", "livestockEventUnit",
                              livestockValueRule(LE::fed), m_value, m_unit);
    m_notes = addNotes(t.livestockNotes(), "livestockEventNotes");
    fillTypes(kind, sex);
    if (m_editing) {
        if (m_editing->value)
            m_value->edit()->setText(poultryNumberText(*m_editing->value));
        // A stored value without its unit was typed before units were kept: the imperial default.
        m_unit->edit()->setText(
            m_editing->unit.value_or(livestockDefaultUnit(m_editing->eventType, Units::imperial)));
        m_subject->edit()->setText(m_editing->subject.value_or(QString()));
        m_notes->setPlainText(m_editing->notes.value_or(QString()));
    } else {
        showDefaultUnit();
    }
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        showDefaultUnit();
        sync();
    });
    // A new record's unit follows the profile's units until the user types one.
    if (!m_editing)
        followProfileUnits(m_profile, m_units, [this](Units units) {
            m_units = units;
            showDefaultUnit();
        });
    connect(m_when, &QPushButton::clicked, this, [this] {
        if (const auto day =
                pickDate(this, asPropertyTime(m_occurredAt).date(), QDate(2010, 1, 1), propertyNow().date()))
            setDay(*day);
    });
    // From a reminder the kind and sex are looked up, so only the types that apply are offered.
    if (!kind || !sex) {
        if (auto door = face<LivestockApi>())
            whenAnswered(this, door->eventContext(m_livestockId),
                         [this](Result<std::optional<LivestockEventContext>> found) {
                             if (found.ok() && found.value())
                                 fillTypes(found.value()->kind, found.value()->sex);
                         });
    }
    sync();
}

void LogLivestockEventScreen::fillTypes(std::optional<LivestockKind> kind, std::optional<LivestockSex> sex) {
    const LE current = m_type->count() ? type() : (m_editing ? m_editing->eventType : LE::fed);
    const QSignalBlocker quiet(m_type);
    m_type->clear();
    const auto types = livestockEventTypesFor(kind, sex);
    for (LE e : types)
        m_type->addItem(labelForLivestockEventType(e), enumName(e));
    // An edited event whose type no longer applies keeps its type on the list.
    if (m_editing && std::find(types.begin(), types.end(), m_editing->eventType) == types.end())
        m_type->addItem(labelForLivestockEventType(m_editing->eventType), enumName(m_editing->eventType));
    const int at = m_type->findData(enumName(current));
    m_type->setCurrentIndex(at >= 0 ? at : 0);
    sync();
}

void LogLivestockEventScreen::showDefaultUnit() {
    // A unit the user typed stays; an empty one or the one put in for another type follows the type.
    const QString shown = m_unit->edit()->text();
    if (!shown.isEmpty() && shown != m_defaultUnit)
        return;
    m_defaultUnit = livestockDefaultUnit(type(), m_units);
    m_unit->edit()->setText(m_defaultUnit);
}

LivestockEventType LogLivestockEventScreen::type() const {
    return enumFromName<LivestockEventType>(m_type->currentData().toString()).value_or(LE::other);
}

void LogLivestockEventScreen::setDay(const QDate& day) {
    m_occurredAt = dateOnly(day);
    sync();
}

void LogLivestockEventScreen::sync() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const LE e = type();
    m_when->setText(t.livestockEventWhen(DateFormats::yMMMdWithTime(asPropertyTime(m_occurredAt))));
    showSubjectField(m_subject, livestockSubjectOf(e));
    const bool treats = livestockEventTakesTreatment(e);
    m_picker->setVisible(treats);
    m_cost->setVisible(treats && !m_editing);
    m_valueRow->setVisible(livestockHasValueField(e));
    m_value->setLabel(livestockValueLabel(e));
    m_value->setRule(livestockValueRule(e));
    m_value->edit()->setInputMethodHints(livestockValueRule(e).whole ? Qt::ImhDigitsOnly
                                                                     : Qt::ImhFormattedNumbersOnly);
    m_unit->setVisible(livestockHasUnitField(e));
    checkWithdrawal();
}

// Milk taken on the chosen day from an animal still in a treatment's withdrawal is named above
// the fields. It refuses nothing; the milk may be recorded and discarded.
void LogLivestockEventScreen::checkWithdrawal() {
    auto door = type() == LE::milkLogged ? face<AnimalsApi>() : nullptr;
    if (!door) {
        m_withdrawal->clear();
        return;
    }
    m_withdrawal->follow(door->withdrawalWarnings(WithdrawalQuery{.target = EntityType::livestock,
                                                                  .id = m_livestockId,
                                                                  .product = FoodProduct::milk,
                                                                  .day = asPropertyTime(m_occurredAt).date(),
                                                                  .kind = std::nullopt}));
}

void LogLivestockEventScreen::onTreatmentPicked(const TreatmentType& picked) {
    m_treatment = picked;
    m_cadence = {};
    showPickedTreatment(picked, m_picker, m_subject, m_subjectAutoFilled, m_notes);
}

void LogLivestockEventScreen::save() {
    auto door = face<LivestockApi>();
    if (!door)
        return;
    const LE e = type();
    const bool costShown = !m_editing && livestockEventTakesTreatment(e);
    if (!checkNumberFields({livestockHasValueField(e) ? m_value : nullptr}) ||
        (costShown && !m_cost->check()))
        return;
    LivestockEventInput in;
    in.editId = m_editing ? std::optional(m_editing->id) : std::nullopt;
    in.livestockId = m_livestockId;
    in.type = e;
    in.occurredAt = m_occurredAt;
    if (livestockHasValueField(e)) {
        in.value = m_value->value();
    }
    if (livestockHasUnitField(e))
        in.unit = trimmedOrNone(m_unit->edit()->text());
    if (livestockSubjectOf(e))
        in.subject = trimmedOrNone(m_subject->edit()->text());
    in.notes = trimmedOrNone(m_notes->toPlainText());
    // Only the types that show the picker and the cost field write them, and only when new.
    if (!m_editing && livestockEventTakesTreatment(e)) {
        if (m_treatment)
            in.treatment = AppliedTreatment{m_treatment->id, m_cadence};
        in.cost = m_cost->amount();
        in.currencyCode = m_cost->currencyCode();
    }
    write(door->saveEvent(in));
}

} // namespace vd
