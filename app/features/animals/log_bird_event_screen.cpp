/*
 * Provides the form for logging or editing an event of one bird, with the rules for which event
 * types suit which bird and the text that sums an event up. The constructor creates the inputs for
 * all types once; sync() then shows the ones the chosen type uses and runs again after each change
 * of type or day. The chosen days live in m_start and m_end, and the buttons only display them.
 * Saving reads just the inputs that belong to the type, so values left in hidden ones aren't
 * stored.
 */
#include "features/animals/log_bird_event_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/animals/public/poultry_api.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/animals/poultry_labels.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/number_field.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/profile_units.h"
#include "shared/snack_bar.h"
#include "shared/treatments/treatment_picker_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Heavier than any bird, in pounds or kilograms alike.
constexpr double kMaxBirdWeight = 1000;

// Decides in one place which types span a period. The summary text, the end buttons and the saved
// end day all follow it.
bool birdEventHasEnd(BirdEventType t) {
    return t == BirdEventType::broody || t == BirdEventType::molt;
}

// An empty result means the type has no subject. sync() uses that for the subject field and save()
// to leave the subject out, so a new type with a subject needs only a case here.
std::optional<PoultrySubjectWords> birdSubjectOf(BirdEventType t) {
    const auto& w = AppLocalizations::ofOrTemplate();
    switch (t) {
    case BirdEventType::illness:
        return PoultrySubjectWords{w.birdEventCondition(), w.birdEventConditionHint()};
    case BirdEventType::treatedManual:
        return PoultrySubjectWords{w.birdEventTreatment(), w.birdEventTreatmentHint()};
    case BirdEventType::feedChanged:
        return PoultrySubjectWords{w.birdEventFeedType(), QString()};
    default:
        return std::nullopt;
    }
}

QString birdEventDay(const QDateTime& t) {
    return DateFormats::yMMMd(asPropertyTime(t));
}

} // namespace

// Only roosters are excluded by sex, so a bird of any other recorded sex still gets the laying
// types. Broodiness is also left out for quail, whatever the sex.
bool birdEventTypeApplies(BirdEventType type, PoultryKind kind, BirdSex sex) {
    switch (type) {
    case BirdEventType::broody:
        return sex != BirdSex::rooster && kind != PoultryKind::quail;
    case BirdEventType::startedLaying:
    case BirdEventType::stoppedLaying:
        return sex != BirdSex::rooster;
    default:
        return true;
    }
}

std::vector<BirdEventType> birdEventTypesFor(PoultryKind kind, BirdSex sex) {
    std::vector<BirdEventType> out;
    for (BirdEventType t : enumValues<BirdEventType>())
        if (birdEventTypeApplies(t, kind, sex))
            out.push_back(t);
    return out;
}

QString birdEventSubtitle(const BirdEvent& e) {
    QString text = birdEventDay(e.occurredAt);
    // A stored end is shown for any type. The "ongoing" mark is limited to types that span a
    // period, so a one-day event shows just its day.
    if (e.endedAt)
        text += QStringLiteral(" → ") + birdEventDay(*e.endedAt);
    else if (birdEventHasEnd(e.eventType))
        text += QStringLiteral(" → ongoing");
    if (e.value) {
        QString piece = poultryNumberText(*e.value) + u' ' + e.unit.value_or(QString());
        // Without a unit the joined text ends in the separating space, which is removed here: "5 "
        // becomes "5", while "5 lb" stays.
        while (piece.endsWith(u' '))
            piece.chop(1);
        text += QStringLiteral("  ·  ") + piece;
    }
    if (e.notes && !e.notes->isEmpty())
        text += u'\n' + *e.notes;
    return text;
}

// The title is picked while editing is still intact, because the base is initialised first. After
// that the event has been moved into m_editing, so the start day is read from there, which relies
// on m_editing being declared before m_start.
LogBirdEventScreen::LogBirdEventScreen(QString birdId, PoultryKind kind, BirdSex sex,
                                       std::optional<BirdEvent> editing, ProviderContainer* container,
                                       QWidget* parent)
    : PoultryFormPage(editing ? AppLocalizations::ofOrTemplate().birdEventEditTitle()
                              : AppLocalizations::ofOrTemplate().birdEventTitle(),
                      container, parent)
    , m_birdId(std::move(birdId))
    , m_editing(std::move(editing))
    , m_start(m_editing ? dateOnly(asPropertyTime(m_editing->occurredAt)) : dateOnly(Clock::now()))
    , m_profile(container) {
    setObjectName(QStringLiteral("logBirdEventScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    m_type = addChoice(t.poultryEventType(), "birdEventType");
    const auto types = birdEventTypesFor(kind, sex);
    for (BirdEventType e : types)
        m_type->addItem(PoultryLabels::birdEvent(e), enumName(e));
    // An edited event whose type no longer applies keeps its type on the list.
    if (m_editing && std::find(types.begin(), types.end(), m_editing->eventType) == types.end())
        m_type->addItem(PoultryLabels::birdEvent(m_editing->eventType), enumName(m_editing->eventType));
    if (m_editing) {
        // Always finds an entry, since a type that no longer applies was appended just above.
        m_type->setCurrentIndex(m_type->findData(enumName(m_editing->eventType)));
        if (m_editing->endedAt)
            m_end = dateOnly(asPropertyTime(*m_editing->endedAt));
    }
    m_startButton = addDateButton("birdEventStart");
    m_endButton = addDateButton("birdEventEnd", QStringLiteral("event_available"));
    m_clearEnd = textButton(t.birdEventClearEnd(), this);
    m_clearEnd->setObjectName(QStringLiteral("birdEventClearEnd"));
    column()->addWidget(m_clearEnd, 0, Qt::AlignLeading);
    m_subject = addField(QString(), "birdEventSubject");
    m_picker = new TreatmentPickerField(
        TreatmentTargetKind::bird, [this](const TreatmentType& picked) { onTreatmentPicked(picked); },
        [this](TreatmentCadence c) { m_cadence = c; }, this, container);
    m_picker->setObjectName(QStringLiteral("birdEventTreatment"));
    column()->addWidget(m_picker);
    m_weightRow = addAmountRow(t.birdEventWeight(), "birdEventWeight", "birdEventUnit",
                               NumberRule::decimals(0, kMaxBirdWeight), m_weight, m_unit);
    m_notes = addNotes(t.poultryNotes(), "birdEventNotes");
    if (m_editing) {
        if (m_editing->value)
            m_weight->edit()->setText(poultryNumberText(*m_editing->value));
        // A weighing stored without a unit is shown as pounds; for other types a missing unit
        // leaves the field empty.
        m_unit->edit()->setText(m_editing->unit.value_or(
            m_editing->eventType == BirdEventType::weighed ? QStringLiteral("lb") : QString()));
        m_subject->edit()->setText(m_editing->subject.value_or(QString()));
        m_notes->setPlainText(m_editing->notes.value_or(QString()));
    } else {
        showDefaultUnit();
    }
    // Connected after the stored values are in place, so filling the form for an edit doesn't
    // trigger the default unit.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        showDefaultUnit();
        sync();
    });
    // A new weight's unit follows the profile's units until the user types one.
    if (!m_editing)
        followProfileUnits(m_profile, m_units, [this](Units units) {
            m_units = units;
            showDefaultUnit();
        });
    connect(m_startButton, &QPushButton::clicked, this, [this] {
        if (const auto day =
                pickDate(this, asPropertyTime(m_start).date(), QDate(2010, 1, 1), propertyNow().date()))
            setStart(*day);
    });
    connect(m_endButton, &QPushButton::clicked, this, [this] {
        // Opens the picker on the present end day or, for an event still ongoing, on the start
        // day.
        const QDateTime from = m_end.value_or(m_start);
        if (const auto day =
                pickDate(this, asPropertyTime(from).date(), QDate(2010, 1, 1), propertyNow().date()))
            setEnd(*day);
    });
    connect(m_clearEnd, &QPushButton::clicked, this, [this] { clearEnd(); });
    // Has to come last, as it touches the buttons, the subject, the picker and the weight row.
    sync();
}

void LogBirdEventScreen::showDefaultUnit() {
    // A unit the user typed stays; an empty one or the one put in before follows the type and units.
    const QString shown = m_unit->edit()->text();
    // Text equal to the last default counts as not typed. With "lb" put in by default, a switch to
    // metric turns it into "kg"; a typed "g" differs from the default and stays.
    if (!shown.isEmpty() && shown != m_defaultUnit)
        return;
    const bool metric = m_units == Units::metric;
    m_defaultUnit = type() != BirdEventType::weighed ? QString()
                    : metric                         ? QStringLiteral("kg")
                                                     : QStringLiteral("lb");
    m_unit->edit()->setText(m_defaultUnit);
}

BirdEventType LogBirdEventScreen::type() const {
    // Falls back to "other" when the current entry names no known type, for instance when nothing
    // is selected.
    return enumFromName<BirdEventType>(m_type->currentData().toString()).value_or(BirdEventType::other);
}

void LogBirdEventScreen::setStart(const QDate& day) {
    m_start = dateOnly(day);
    // A start moved past the end drops the end, so the event becomes ongoing again. An end on the
    // same day as the start is kept.
    if (m_end && *m_end < m_start)
        m_end.reset();
    sync();
}

// Refuses an end before the start: the user gets a message, the old end stays and the result is
// false. The same day is accepted.
bool LogBirdEventScreen::setEnd(const QDate& day) {
    const QDateTime end = dateOnly(day);
    if (end < m_start) {
        showSnackBarNow(SnackBarMessenger::root(),
                        AppLocalizations::ofOrTemplate().birdEventEndBeforeStart());
        return false;
    }
    m_end = end;
    sync();
    return true;
}

void LogBirdEventScreen::clearEnd() {
    m_end.reset();
    sync();
}

void LogBirdEventScreen::sync() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const BirdEventType e = type();
    const bool hasEnd = birdEventHasEnd(e);
    m_startButton->setText(hasEnd ? t.birdEventStarted(birdEventDay(m_start))
                                  : t.birdEventWhen(birdEventDay(m_start)));
    m_endButton->setVisible(hasEnd);
    m_endButton->setText(m_end ? t.birdEventEnded(birdEventDay(*m_end)) : t.birdEventOngoing());
    // m_end survives a change of type, so both conditions are needed. Going from broody to illness
    // hides the button, and going back brings the end day with it.
    m_clearEnd->setVisible(hasEnd && m_end);
    const auto subject = birdSubjectOf(e);
    showSubjectField(m_subject, subject);
    m_picker->setVisible(e == BirdEventType::treatedManual);
    m_weightRow->setVisible(e == BirdEventType::weighed);
}

void LogBirdEventScreen::onTreatmentPicked(const TreatmentType& picked) {
    m_treatment = picked;
    // A cadence chosen for the previous treatment must not be saved with this one.
    m_cadence = {};
    showPickedTreatment(picked, m_picker, m_subject, m_subjectAutoFilled, m_notes);
}

void LogBirdEventScreen::save() {
    auto door = face<PoultryApi>();
    if (!door)
        return;
    const BirdEventType e = type();
    BirdEventInput in;
    // An empty id marks a new event; a set one makes the save an edit of the existing event.
    in.editId = m_editing ? std::optional(m_editing->id) : std::nullopt;
    in.birdId = m_birdId;
    in.type = e;
    in.occurredAt = m_start;
    in.endedAt = birdEventHasEnd(e) ? m_end : std::nullopt;
    // The weight is checked only for a weighing. Otherwise bad text in a hidden field would block
    // the save with nothing visible to correct.
    if (e == BirdEventType::weighed && !checkNumberFields({m_weight}))
        return;
    if (e == BirdEventType::weighed) {
        in.value = m_weight->value();
        in.unit = trimmedOrNone(m_unit->edit()->text());
    }
    if (birdSubjectOf(e))
        in.subject = trimmedOrNone(m_subject->edit()->text());
    in.notes = trimmedOrNone(m_notes->toPlainText());
    // A treatment is attached only to a new event and only if one was picked. Editing sends the
    // subject text alone.
    if (!m_editing && e == BirdEventType::treatedManual && m_treatment)
        in.treatment = AppliedTreatment{m_treatment->id, m_cadence};
    write(door->saveBirdEvent(in));
}

} // namespace vd
