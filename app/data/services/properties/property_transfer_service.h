#pragma once

// Moves a planting, a plot with its plantings, a hive or an animal to another of the user's
// places, in one transaction: the record leaves its spot (plot, irrigation zone, temporary hive
// stay) and its open reminders follow it. Usage:
//   const auto outcome = PropertyTransferService(db).movePlanting(plantingId, targetId);
// A database failure rolls every write back and is thrown (SqliteError).

#include "data/services/properties/public/property_move_outcome.h"

#include <QString>

namespace vd {

class GardenDatabase;

class PropertyTransferService {
public:
    explicit PropertyTransferService(GardenDatabase& db)
        : m_db(db) {}

    // Leaves its plot, links and irrigation zone and waits to be placed at the destination.
    PropertyMoveOutcome movePlanting(const QString& plantingId, const QString& targetPropertyId);
    // The plot and the plantings whose own plot it is (any status); they keep their plot.
    PropertyMoveOutcome movePlot(const QString& plotId, const QString& targetPropertyId);
    // Leaves its plot and ends its open stay elsewhere; its yard stays.
    PropertyMoveOutcome moveHive(const QString& hiveId, const QString& targetPropertyId);
    PropertyMoveOutcome moveLivestock(const QString& animalId, const QString& targetPropertyId);

    // True for the outcomes after which the record is at the destination.
    static bool succeeded(PropertyMoveOutcome outcome) {
        return outcome == PropertyMoveOutcome::moved || outcome == PropertyMoveOutcome::alreadyThere;
    }

private:
    // The checks every move makes first, inside its transaction; `moved` means go ahead.
    PropertyMoveOutcome precheck(const QString& table, const QString& id, const QString& targetPropertyId);
    // Open reminders (pending, fired, snoozed) of the target follow it; closed ones stay.
    void repointReminders(const QString& targetType, const QString& targetId, const QString& targetPropertyId,
                          std::int64_t now);

    GardenDatabase& m_db;
};

} // namespace vd
