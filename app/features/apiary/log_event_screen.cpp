#include "features/apiary/log_event_screen.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/form_number.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/hives_api.h"
#include "data/services/apiary/public/inspection_draft.h"
#include "data/services/apiary/public/queens_api.h"
#include "data/services/apiary/public/treatment_withdrawals.h"
#include "features/apiary/catch_swarm_screen.h"
#include "features/apiary/feed_rollup_summary.h"
#include "features/apiary/hive_care_providers.h"
#include "features/apiary/hive_providers.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/confirm_async.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/number_field.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/profile_units.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/treatments/treatment_picker_field.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace vd {

namespace {

constexpr int kEventFormWidth = 640;
const QDate kEarliestEventDay(2010, 1, 1);
// The latest end a treatment may be given, counted from the day it went in.
constexpr int kLongestTreatmentDays = 365;

constexpr std::array<HiveEventType, 12> kPickedEventTypes{
    HiveEventType::swarmed,      HiveEventType::absconded,      HiveEventType::diedOff,
    HiveEventType::requeened,    HiveEventType::miteCount,      HiveEventType::fed,
    HiveEventType::superedAdded, HiveEventType::superedRemoved, HiveEventType::combined,
    HiveEventType::split,        HiveEventType::treatedManual,  HiveEventType::other};

constexpr std::array<FeedType, 6> kPickedFeeds{FeedType::syrup1to1, FeedType::syrup2to1, FeedType::fondant,
                                               FeedType::drySugar,  FeedType::pollenSub, FeedType::other};
constexpr std::array<FeedUnit, 5> kAllFeedUnits{FeedUnit::quart, FeedUnit::gallon, FeedUnit::liter,
                                                FeedUnit::pound, FeedUnit::kilogram};

const AppLocalizations& eventTexts() {
    return AppLocalizations::ofOrTemplate();
}

QString pickedEventLabel(HiveEventType type) {
    const AppLocalizations& t = eventTexts();
    switch (type) {
    case HiveEventType::swarmed:
        return t.eventTypeSwarmed();
    case HiveEventType::absconded:
        return t.eventTypeAbsconded();
    case HiveEventType::diedOff:
        return t.eventTypeDiedOff();
    case HiveEventType::requeened:
        return t.eventTypeRequeened();
    case HiveEventType::miteCount:
        return t.eventTypeMiteCount();
    case HiveEventType::fed:
        return t.eventTypeFed();
    case HiveEventType::superedAdded:
        return t.eventTypeSuperAdded();
    case HiveEventType::superedRemoved:
        return t.eventTypeSuperRemoved();
    case HiveEventType::combined:
        return t.eventTypeCombined();
    case HiveEventType::split:
        return t.eventTypeSplit();
    case HiveEventType::treatedManual:
        return t.eventTypeTreated();
    case HiveEventType::equipmentChanged:
    case HiveEventType::other:
        break;
    }
    return t.eventTypeOther();
}

// The label of the one number a type asks for; none when it asks for none.
std::optional<QString> numberLabelOf(HiveEventType type) {
    const AppLocalizations& t = eventTexts();
    switch (type) {
    case HiveEventType::miteCount:
        return t.eventMitesCounted();
    case HiveEventType::superedAdded:
        return t.eventSupersAdded();
    case HiveEventType::superedRemoved:
        return t.eventSupersRemoved();
    case HiveEventType::fed:
        return t.eventAmount();
    default:
        return std::nullopt;
    }
}

// Mites and supers are counted; a feeding is an amount.
NumberRule numberRuleOf(HiveEventType type) {
    switch (type) {
    case HiveEventType::miteCount:
        return NumberRule::wholeNumbers(0, InspectionReader::kMaxVarroaCount);
    case HiveEventType::superedAdded:
    case HiveEventType::superedRemoved:
        return NumberRule::wholeNumbers(0, HiveEquipment::kMaxSupers);
    default:
        return NumberRule::decimals(0, 100'000);
    }
}

QString feedUnitLabel(FeedUnit unit) {
    const AppLocalizations& t = eventTexts();
    switch (unit) {
    case FeedUnit::quart:
        return t.eventUnitQuart();
    case FeedUnit::gallon:
        return t.eventUnitGallon();
    case FeedUnit::liter:
        return t.eventUnitLiter();
    case FeedUnit::pound:
        return t.eventUnitPound();
    case FeedUnit::kilogram:
        break;
    }
    return t.eventUnitKilogram();
}

bool isSyrupKind(FeedType type) {
    return type == FeedType::syrup1to1 || type == FeedType::syrup2to1;
}

std::vector<FeedUnit> unitsFor(std::optional<FeedType> type) {
    if (!type || *type == FeedType::other)
        return {kAllFeedUnits.begin(), kAllFeedUnits.end()};
    if (isSyrupKind(*type))
        return {FeedUnit::quart, FeedUnit::gallon, FeedUnit::liter};
    return {FeedUnit::pound, FeedUnit::kilogram};
}

} // namespace

LogEventScreen::LogEventScreen(QString hiveId, std::optional<HiveEvent> edited,
                               std::optional<HiveEventType> preset, ProviderContainer* container,
                               QWidget* parent)
    : Page(edited ? eventTexts().eventEditTitle() : eventTexts().eventLogTitle(), parent)
    , m_hiveId(std::move(hiveId))
    , m_edited(std::move(edited))
    , m_ref(container) {
    setObjectName(QStringLiteral("logEventScreen"));
    m_type = m_edited ? m_edited->eventType : preset.value_or(HiveEventType::miteCount);
    m_day = m_edited ? asPropertyTime(m_edited->occurredAt).date() : propertyNow().date();
    if (m_edited) {
        m_feedType = m_edited->feedType;
        m_feedUnit = m_edited->feedUnit;
    }
    buildUi();
    m_ref.listen(hiveByIdProvider(m_hiveId), [this](const AsyncValue<std::optional<Hive>>& hive) {
        if (hive.hasValue())
            m_hive = hive.value();
    });
    m_ref.listen(feedingGuidanceProvider, [this](const AsyncValue<FeedingGuidance>&) {
        showFeedAdvice();
        maybeApplyFeedDefault();
    });
    // A feed's first unit follows the profile's units, until the user picks one.
    followProfileUnits(m_ref, m_units, [this](Units units) {
        const bool untouched = m_feedType && m_feedUnit == firstFeedUnit(*m_feedType);
        m_units = units;
        if (!m_edited && untouched) {
            m_feedUnit = firstFeedUnit(*m_feedType);
            fillUnits();
            showFields();
        }
    });
}

FeedUnit LogEventScreen::firstFeedUnit(FeedType type) const {
    const bool metric = m_units == Units::metric;
    if (isSyrupKind(type))
        return metric ? FeedUnit::liter : FeedUnit::gallon;
    return metric ? FeedUnit::kilogram : FeedUnit::pound;
}

void LogEventScreen::buildUi() {
    const AppLocalizations& t = eventTexts();
    const ColorScheme& s = activeColorScheme();
    m_save = textButton(t.eventSave(), this);
    m_save->setObjectName(QStringLiteral("eventSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    addAction(m_save);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, kEventFormWidth);
    QWidget* content = column->parentWidget();

    column->addWidget(plainTextLabel(t.eventTypeField(), TypeRole::labelLarge, s.onSurfaceVariant, content));
    m_typeChoice = new ChoiceDropDown(content);
    m_typeChoice->setObjectName(QStringLiteral("eventType"));
    for (const HiveEventType type : kPickedEventTypes)
        m_typeChoice->addItem(pickedEventLabel(type));
    const auto shown = std::find(kPickedEventTypes.begin(), kPickedEventTypes.end(), m_type);
    // An equipment change is not offered: it shows no type and keeps its own.
    m_typeChoice->setCurrentIndex(shown == kPickedEventTypes.end() ? -1
                                                                   : int(shown - kPickedEventTypes.begin()));
    connect(m_typeChoice, &ChoiceDropDown::chosen, this, [this](int index) {
        chooseType(index < 0 ? HiveEventType::other : kPickedEventTypes[std::size_t(index)]);
    });
    column->addWidget(m_typeChoice);

    m_when = outlinedButton(QString(), content, QStringLiteral("calendar_today"));
    m_when->setObjectName(QStringLiteral("eventWhen"));
    connect(m_when, &QPushButton::clicked, this, [this] {
        if (const auto day = pickDate(this, m_day, kEarliestEventDay, propertyNow().date()))
            setDay(*day);
    });
    column->addWidget(m_when, 0, Qt::AlignLeading);

    m_treatmentPicker = new TreatmentPickerField(
        TreatmentTargetKind::hive, [this](const TreatmentType& picked) { pickTreatment(picked); },
        [this](TreatmentCadence cadence) {
            m_cadence = cadence;
            m_treatmentPicker->setCadenceOverrides(m_cadence);
            followCourse();
        },
        content, m_ref.containerOrNull());
    m_treatmentPicker->setObjectName(QStringLiteral("eventTreatment"));
    column->addWidget(m_treatmentPicker);

    // The end of a treatment tells when the honey supers may go back on.
    m_end = new QWidget(content);
    m_end->setObjectName(QStringLiteral("eventTreatmentEnd"));
    auto* end = new QVBoxLayout(m_end);
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(spacing::xs);
    m_endButton = outlinedButton(QString(), m_end, QStringLiteral("event_available"));
    m_endButton->setObjectName(QStringLiteral("eventTreatmentEnds"));
    connect(m_endButton, &QPushButton::clicked, this, [this] {
        if (const auto day = pickDate(this, endDay(), m_day, m_day.addDays(kLongestTreatmentDays)))
            setEndDay(*day);
    });
    end->addWidget(m_endButton, 0, Qt::AlignLeading);
    auto* endHint =
        plainTextLabel(t.eventTreatmentEndsHint(), TypeRole::bodySmall, s.onSurfaceVariant, m_end);
    endHint->setWordWrap(true);
    end->addWidget(endHint);
    column->addWidget(m_end);

    m_feed = new QWidget(content);
    m_feed->setObjectName(QStringLiteral("eventFeed"));
    auto* feed = new QVBoxLayout(m_feed);
    feed->setContentsMargins(0, 0, 0, 0);
    feed->setSpacing(spacing::s);
    feed->addWidget(plainTextLabel(t.eventFeedType(), TypeRole::labelLarge, s.onSurfaceVariant, m_feed));
    m_feedChoice = new ChoiceDropDown(m_feed);
    m_feedChoice->setObjectName(QStringLiteral("eventFeedType"));
    m_feedChoice->addItem(t.eventFeedNotSpecified());
    for (const FeedType kind : kPickedFeeds)
        m_feedChoice->addItem(feedKindLabel(kind));
    connect(m_feedChoice, &ChoiceDropDown::chosen, this, [this](int index) {
        applyFeedType(index <= 0 ? std::nullopt
                                 : std::optional<FeedType>(kPickedFeeds[std::size_t(index - 1)]));
    });
    feed->addWidget(m_feedChoice);
    m_suggested = plainTextLabel(QString(), TypeRole::bodyMedium, s.onSurfaceVariant, m_feed,
                                 QStringLiteral("eventSuggested"));
    m_suggested->setWordWrap(true);
    feed->addWidget(m_suggested);
    m_otherFeed = plainTextLabel(QString(), TypeRole::bodySmall, s.onSecondaryContainer, m_feed,
                                 QStringLiteral("eventOtherFeedNote"));
    m_otherFeed->setWordWrap(true);
    setSurfaceRole(m_otherFeed, SurfaceRole::secondaryContainer, radius::small);
    m_otherFeed->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    feed->addWidget(m_otherFeed);
    column->addWidget(m_feed);

    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(spacing::m);
    m_number = new OutlinedField(QString(), content);
    m_number->edit()->setObjectName(QStringLiteral("eventNumber"));
    m_number->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_edited && m_edited->value)
        m_number->edit()->setText(DecimalText::shortest(*m_edited->value));
    connect(m_number->edit(), &QLineEdit::textEdited, this, [this] { m_numberProblem->hide(); });
    numberRow->addWidget(m_number, 1);
    m_unitChoice = new ChoiceDropDown(content);
    m_unitChoice->setObjectName(QStringLiteral("eventUnit"));
    m_unitChoice->setAccessibleName(t.eventUnit());
    connect(m_unitChoice, &ChoiceDropDown::chosen, this, [this](int index) {
        const auto units = unitsFor(m_feedType);
        m_feedUnit = index <= 0 ? std::nullopt : std::optional<FeedUnit>(units[std::size_t(index - 1)]);
        showFields();
    });
    numberRow->addWidget(m_unitChoice);
    column->addLayout(numberRow);
    m_numberProblem = plainTextLabel(t.eventNotANumber(), TypeRole::bodySmall, s.error, content,
                                     QStringLiteral("eventNumberProblem"));
    m_numberProblem->setWordWrap(true);
    m_numberProblem->hide();
    column->addWidget(m_numberProblem);

    column->addWidget(plainTextLabel(t.eventNotes(), TypeRole::labelLarge, s.onSurfaceVariant, content));
    m_notes = new QPlainTextEdit(content);
    m_notes->setObjectName(QStringLiteral("eventNotes"));
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 2 * spacing::m);
    if (m_edited && m_edited->notes)
        m_notes->setPlainText(*m_edited->notes);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_notes->hasFocus())
            m_notesFromTreatment = m_notesFromTreatment && !m_notes->toPlainText().isEmpty();
    });
    column->addWidget(m_notes);
    m_failure =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, content, QStringLiteral("eventFailure"));
    m_failure->setWordWrap(true);
    m_failure->hide();
    column->addWidget(m_failure);
    column->addStretch(1);
    setBody(scroll);

    fillUnits();
    setDay(m_day);
    showFields();
}

void LogEventScreen::setDay(const QDate& day) {
    m_day = day;
    m_when->setText(buttonText(eventTexts().eventWhen(DateFormats::yMMMd(dateOnly(day)))));
    showEnd();
}

void LogEventScreen::setEndDay(const QDate& day) {
    m_courseDays = std::clamp(int(m_day.daysTo(day)), 0, kLongestTreatmentDays);
    m_endPicked = true;
    showEnd();
}

void LogEventScreen::followCourse() {
    if (m_endPicked || !m_treatment)
        return;
    m_courseDays = TreatmentWithdrawals::courseDays(*m_treatment, QStringLiteral("honeyBee"), m_cadence);
    showEnd();
}

void LogEventScreen::showEnd() {
    m_end->setVisible(!m_edited && m_type == HiveEventType::treatedManual && m_treatment.has_value());
    m_endButton->setText(buttonText(eventTexts().eventTreatmentEnds(DateFormats::yMMMd(dateOnly(endDay())))));
}

void LogEventScreen::chooseType(HiveEventType type) {
    m_type = type;
    showFields();
    maybeApplyFeedDefault();
}

void LogEventScreen::fillUnits() {
    const auto units = unitsFor(m_feedType);
    m_unitChoice->clear();
    m_unitChoice->addItem(eventTexts().eventUnitNone());
    int current = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        m_unitChoice->addItem(feedUnitLabel(units[i]));
        if (m_feedUnit == units[i])
            current = int(i) + 1;
    }
    m_unitChoice->setCurrentIndex(current);
    const auto kind =
        std::find(kPickedFeeds.begin(), kPickedFeeds.end(), m_feedType.value_or(FeedType::other));
    m_feedChoice->setCurrentIndex(m_feedType ? int(kind - kPickedFeeds.begin()) + 1 : 0);
}

void LogEventScreen::showFields() {
    const bool fed = m_type == HiveEventType::fed;
    m_treatmentPicker->setVisible(m_type == HiveEventType::treatedManual);
    showEnd();
    m_feed->setVisible(fed);
    m_unitChoice->setVisible(fed);
    const auto label = numberLabelOf(m_type);
    m_number->setVisible(label.has_value());
    if (!label)
        m_numberProblem->hide();
    if (label)
        m_number->setLabel(fed && m_feedUnit ? eventTexts().eventAmountIn(feedUnitLabel(*m_feedUnit))
                                             : *label);
    showFeedAdvice();
}

void LogEventScreen::applyFeedType(std::optional<FeedType> type) {
    m_feedType = type;
    const auto offered = unitsFor(type);
    const bool kept = m_feedUnit && std::find(offered.begin(), offered.end(), *m_feedUnit) != offered.end();
    if (!kept && type && *type != FeedType::other)
        m_feedUnit = firstFeedUnit(*type);
    else if (!kept && m_feedUnit && std::find(offered.begin(), offered.end(), *m_feedUnit) == offered.end())
        m_feedUnit.reset();
    fillUnits();
    showFields();
}

void LogEventScreen::maybeApplyFeedDefault() {
    if (m_edited || m_feedDefaultApplied || m_type != HiveEventType::fed || m_feedType)
        return;
    const auto advice = m_ref.readAsync(feedingGuidanceProvider);
    if (!advice.hasValue() || advice.hasError())
        return;
    m_feedDefaultApplied = true;
    applyFeedType(advice.value().feed);
}

void LogEventScreen::showFeedAdvice() {
    const auto advice = m_ref.readAsync(feedingGuidanceProvider);
    const bool loaded = advice.hasValue() && !advice.hasError();
    m_suggested->setVisible(loaded);
    const bool differs =
        loaded && m_feedType && *m_feedType != advice.value().feed && !advice.value().reasons.isEmpty();
    m_otherFeed->setVisible(differs);
    if (!loaded)
        return;
    m_suggested->setText(eventTexts().eventSuggestedNow(advice.value().headline));
    if (differs)
        m_otherFeed->setText(eventTexts().eventStillLog(advice.value().reasons.front()));
}

void LogEventScreen::pickTreatment(const TreatmentType& picked) {
    m_treatment = picked;
    m_cadence = {};
    m_treatmentPicker->setSelection(picked.id);
    m_treatmentPicker->setCadenceOverrides(m_cadence);
    followCourse();
    if (m_notes->toPlainText().trimmed().isEmpty() || m_notesFromTreatment) {
        QString text = picked.name;
        if (picked.typicalDosage && !picked.typicalDosage->trimmed().isEmpty())
            text += QStringLiteral(" — ") + *picked.typicalDosage;
        m_notes->setPlainText(text);
        m_notesFromTreatment = true;
    }
}

void LogEventScreen::fail(const QString& message) {
    m_failure->setText(message);
    m_failure->show();
}

void LogEventScreen::closeSelf() {
    if (Navigator* nav = navigator(); nav && nav->top() == this)
        nav->pop();
}

QCoro::Task<> LogEventScreen::save() {
    if (m_saving || !m_ref.hasContainer())
        co_return;
    const AppLocalizations& t = eventTexts();
    // A number belongs to the types that ask for one; a number that does not read stops the save
    // at its field.
    std::optional<double> value;
    if (numberLabelOf(m_type)) {
        const NumberRule rule = numberRuleOf(m_type);
        const FormNumber typed = rule.read(m_number->edit()->text());
        if (!typed.ok()) {
            m_numberProblem->setText(rule.refusal(typed.problem()));
            m_numberProblem->show();
            m_number->edit()->setFocus(Qt::OtherFocusReason);
            bringIntoView(m_numberProblem);
            co_return;
        }
        value = typed.value();
    }
    const QString notesText = m_notes->toPlainText().trimmed();
    const std::optional<QString> notes =
        notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
    const QDateTime occurredAt = dateOnly(m_day);
    QPointer<LogEventScreen> self(this);
    auto apiary = m_ref.read(faceProvider<HivesApi>());
    m_saving = true;
    m_save->setEnabled(false);
    m_failure->hide();
    if (!m_edited && m_type == HiveEventType::swarmed) {
        co_await recordSwarm(notes);
        co_return;
    }
    HiveEventDraft draft{.hiveId = m_hiveId,
                         .editedEventId = m_edited ? std::optional<QString>(m_edited->id) : std::nullopt,
                         .type = m_type,
                         .occurredAt = occurredAt,
                         .value = value,
                         .feedType = m_feedType,
                         .feedUnit = m_feedUnit,
                         .notes = notes};
    if (!m_edited && m_type == HiveEventType::treatedManual) {
        const QDateTime due = MiteRetestRules::retestDue(occurredAt, Clock::now());
        const QString hive = m_hive ? m_hive->name : t.eventHiveFallback();
        draft.retest = MiteRetest{t.eventRetestTitle(hive),
                                  t.eventRetestBody(int(m_day.daysTo(asPropertyTime(due).date()))), due};
        if (m_treatment) {
            draft.treatmentTypeId = m_treatment->id;
            draft.treatmentEndsAt = dateOnly(endDay());
        }
        draft.cadence = m_cadence;
    }
    auto saving = apiary->saveEvent(draft);
    const Result<QString> saved = co_await saving;
    if (!self)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    if (!saved) {
        fail(writeFailedText(saved.failure()));
        co_return;
    }
    closeSelf();
}

QCoro::Task<> LogEventScreen::recordSwarm(std::optional<QString> notes) {
    const AppLocalizations& t = eventTexts();
    QPointer<LogEventScreen> self(this);
    auto apiary = m_ref.read(faceProvider<QueensApi>());
    const QDateTime at = dateOnly(m_day);
    auto recording = apiary->recordSwarm(m_hiveId, notes, at);
    const Result<LoggedSwarm> logged = co_await recording;
    if (!self)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    if (!logged) {
        fail(writeFailedText(logged.failure()));
        co_return;
    }
    const QString hive = logged.value().hiveName.value_or(t.eventHiveFallback());
    if (!logged.value().queenLeft) {
        closeSelf();
        showSnackBarNow(SnackBarMessenger::root(), t.eventSwarmLogged(hive));
        co_return;
    }
    const QString name = logged.value().queenName.value_or(QString()).trimmed();
    const QString queen = name.isEmpty() ? t.eventTheQueen() : name;
    auto asked = askToConfirm(this, t.eventCaughtTitle(), t.eventCaughtText(hive, queen), t.eventSetUpHive(),
                              t.eventNotNow(), "caughtSwarmDialog");
    const bool caught = co_await asked;
    if (!self)
        co_return;
    const QString eventId = logged.value().eventId;
    const QString hiveId = m_hiveId;
    ProviderContainer* container = m_ref.containerOrNull();
    Navigator* nav = navigator();
    closeSelf();
    if (caught && nav)
        nav->push(new CatchSwarmScreen(eventId, hiveId, hive, queen, at, container));
}

} // namespace vd
