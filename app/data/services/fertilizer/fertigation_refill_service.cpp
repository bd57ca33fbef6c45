#include "data/services/fertilizer/fertigation_refill_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/sql_like.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

namespace {

// The planner's cups in a lb of water-soluble crystals.
constexpr double kCupsPerLbCrystals = 2.5;
// Off by less than this share of the recommendation is close enough.
constexpr double kCalibrationTolerance = 0.2;
constexpr int kCalibrationMinimum = 3;
constexpr int kCalibrationWindow = 5;

void refuseNegative(std::optional<double> value, const QString& what) {
    if (value && (!std::isfinite(*value) || *value < 0))
        throw InvalidDataException(QStringLiteral("The %1 cannot be negative.").arg(what));
}

} // namespace

FertigationRefillService::FertigationRefillService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

RefillReport FertigationRefillService::logRefill(const FertigationSetup& setup, std::optional<double> cups,
                                                 std::optional<double> lb) {
    refuseNegative(cups, QStringLiteral("amount poured"));
    refuseNegative(lb, QStringLiteral("weight poured"));
    const QDateTime now = Clock::now();
    RefillReport report;
    report.eventId = m_newId();
    m_db.transaction([&] {
        m_db.fertigationEvents().insert(FertigationEventsCompanion{.id = report.eventId,
                                                                   .setupId = setup.id,
                                                                   .type = FertigationEventType::refilled,
                                                                   .occurredAt = now,
                                                                   .quantityCups = cups,
                                                                   .quantityLb = lb,
                                                                   .createdAt = now,
                                                                   .updatedAt = now});
    });
    // The refill is what the user asked for; a reminder that cannot be planned is reported
    // beside it, not instead of it.
    try {
        report.reminderId = scheduleNextRefillReminder(now, setup);
    } catch (...) {
        report.replanError = exceptionText(std::current_exception());
    }
    return report;
}

std::optional<QString> FertigationRefillService::scheduleNextRefillReminder(const QDateTime& refilledAt,
                                                                            const FertigationSetup& setup) {
    // The plan reads several tables; it is made before anything changes, so a failure there
    // leaves the open reminders as they were.
    const auto rec = FertigationAdvisor().computeForSetup(m_db, setup, refilledAt);
    return m_db.transaction([&]() -> std::optional<QString> {
        m_db.reminders().update(
            RemindersCompanion{
                .status = ReminderStatus::dismissed, .completedAt = refilledAt, .updatedAt = refilledAt},
            QStringLiteral("\"target_id\" = ? AND \"notes\" LIKE ? %1 AND \"status\" IN (?, ?)")
                .arg(QLatin1String(kLikeEscape)),
            {setup.id, keyPrefixLikePattern(QStringLiteral("fertigation-") + setup.id + u'-'),
             enumName(ReminderStatus::pending), enumName(ReminderStatus::snoozed)});
        if (!rec || !rec->nextRefillAt.isValid())
            return std::nullopt;
        const QDateTime due = reminderDueAt(rec->nextRefillAt);
        const QString id = m_newId();
        m_db.reminders().insert(RemindersCompanion{.id = id,
                                                   .targetId = setup.id,
                                                   .propertyId = setup.propertyId,
                                                   .title = reminderTitle(setup),
                                                   .body = reminderBody(rec->nextRefillAt),
                                                   .scheduledFor = due,
                                                   .notes = bracketedKey(refillKey(setup.id, due))});
        return id;
    });
}

std::vector<double> FertigationRefillService::recentRefillCups(const QString& setupId) {
    std::vector<double> cups;
    for (const auto& event : m_db.fertigationEvents().select(
             QStringLiteral("\"setup_id\" = ? AND \"type\" = ? AND \"quantity_cups\" IS NOT NULL"),
             {setupId, enumName(FertigationEventType::refilled)}, QStringLiteral("\"occurred_at\" DESC"),
             kCalibrationWindow))
        cups.push_back(*event.quantityCups);
    return cups;
}

bool FertigationRefillService::matchDoseToActuals(const FertigationSetup& setup, double averageCups) {
    if (!setup.coverageSqft || *setup.coverageSqft <= 0 || !std::isfinite(averageCups) || averageCups < 0)
        return false;
    const double thousands = *setup.coverageSqft / 1000;
    const QDateTime now = Clock::now();
    FertigationSetupsCompanion change;
    if (setup.fertilizerForm == FertilizerForm::waterSoluble)
        change = {.doseLbPer1000Sqft = averageCups / thousands / kCupsPerLbCrystals, .updatedAt = now};
    else if (setup.fertilizerForm == FertilizerForm::liquid)
        change = {.doseCupsPer1000Sqft = averageCups / thousands, .updatedAt = now};
    else
        return false;
    return m_db.transaction([&] {
        return m_db.fertigationSetups().update(change, QStringLiteral("\"id\" = ?"), {setup.id}) > 0;
    });
}

std::optional<CalibrationAdvice>
FertigationCalibration::calibrationAdvice(const FertigationSetup& setup,
                                          std::optional<double> recommendedCups,
                                          const std::vector<double>& recentCups) {
    if (!recommendedCups || !(*recommendedCups > 0) || !setup.coverageSqft || !(*setup.coverageSqft > 0))
        return std::nullopt;
    const int count = int(std::min<std::size_t>(recentCups.size(), kCalibrationWindow));
    if (count < kCalibrationMinimum)
        return std::nullopt;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += recentCups[std::size_t(i)];
    const double average = sum / count;
    // Exactly 20 % off counts as off, whatever the rounding of the division.
    if (std::abs(average - *recommendedCups) / *recommendedCups < kCalibrationTolerance - 1e-9)
        return std::nullopt;
    return CalibrationAdvice{count, average, *recommendedCups};
}

QString FertigationRefillService::tankName(const FertigationSetup& setup) {
    if (!setup.name.isEmpty())
        return setup.name;
    if (setup.injectorBrand && !setup.injectorBrand->isEmpty())
        return *setup.injectorBrand + QStringLiteral(" tank");
    return QStringLiteral("fertilizer injector");
}

QDateTime FertigationRefillService::reminderDueAt(const QDateTime& projectedRefill) {
    const QDateTime local = asPropertyTime(projectedRefill);
    const QTime time = local.time();
    return propertyDateTime(local.date().addDays(-3), QTime(time.hour(), time.minute()));
}

QString FertigationRefillService::weekKey(const QDateTime& time) {
    // Calendar days, so a clock change never moves a week's first hour into the week before.
    const QDate day = asPropertyTime(time).date();
    const qint64 days = QDate(day.year(), 1, 1).daysTo(day);
    return QStringLiteral("%1-W%2").arg(day.year()).arg((days + 6) / 7);
}

QString FertigationRefillService::refillKey(const QString& setupId, const QDateTime& due) {
    return QStringLiteral("fertigation-") + setupId + u'-' + weekKey(due);
}

QString FertigationRefillService::reminderTitle(const FertigationSetup& setup) {
    return QStringLiteral("Refill the ") + tankName(setup) + QStringLiteral(" soon");
}

QString FertigationRefillService::reminderBody(const QDateTime& projectedRefill) {
    return QStringLiteral("Tank projected to empty ~") +
           asPropertyTime(projectedRefill).date().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(
               " based on your irrigation schedule. Scheduled at refill time so you can plan ahead — "
               "if your irrigation or refill cadence changes, the next background cycle will "
               "surface an updated nudge.");
}

} // namespace vd
