#pragma once

#include "data/services/fertilizer/public/fertigation_refill.h"
#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/tables/fertigation_setups_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Tank refills of a fertigation set-up by hand, the set-up's next refill reminder and the dose
// rate tuned to what was really poured. Amounts are stored in cups and lb.
class FertigationRefillService : public FertigationCalibration {
public:
    using UuidSource = std::function<QString()>;

    explicit FertigationRefillService(GardenDatabase& db, UuidSource newId = {});

    // A refill now with what was poured (either may be unmeasured), then the next reminder
    // planned from it. A negative or non-finite amount is refused before anything is written
    // (InvalidDataException); a failing insert reaches the caller and plans nothing.
    RefillReport logRefill(const FertigationSetup& setup, std::optional<double> cups,
                           std::optional<double> lb);

    // Closes the set-up's pending and snoozed refill reminders and adds one due three days before
    // the tank is projected empty after a refill at `refilledAt`, in one transaction. With no plan
    // for the set-up the open ones are closed and none replaces them. Returns the new id.
    std::optional<QString> scheduleNextRefillReminder(const QDateTime& refilledAt,
                                                      const FertigationSetup& setup);

    // Cups of the newest measured refills, newest first, at most five.
    std::vector<double> recentRefillCups(const QString& setupId);

    // Rewrites the set-up's dose rate so the planner's next cups per refill is `averageCups`: the
    // lb rate for water-soluble products (the planner counts 2.5 cups a lb), the cups rate for
    // liquids. False when nothing could be written (no coverage, another form, no such set-up).
    bool matchDoseToActuals(const FertigationSetup& setup, double averageCups);

    // "Refill the Tomato tank soon" names the tank: its name, else the brand + " tank", else
    // "fertilizer injector".
    static QString tankName(const FertigationSetup& setup);
    // Three days before the projected refill, at its wall-clock hour and minute.
    static QDateTime reminderDueAt(const QDateTime& projectedRefill);
    // The year, "-W" and the whole weeks since 1 January (week 0), as the rule engine keys its
    // own refill reminders: "2026-W9".
    static QString weekKey(const QDateTime& time);
    // "fertigation-" + set-up id + "-" + the week key of the due time.
    static QString refillKey(const QString& setupId, const QDateTime& due);
    static QString reminderTitle(const FertigationSetup& setup);
    static QString reminderBody(const QDateTime& projectedRefill);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
