#pragma once

#include "data/services/irrigation/public/fertigation_planner.h"
#include "data/tables/fertigation_setups_table.h"

#include <QHash>
#include <optional>

namespace vd {

class GardenDatabase;

// The refill plan of a stored injector, read with its unit and its newest refill.
class FertigationAdvisor : public FertigationPlanner {
public:
    // Loads the setup's property and unit and, unless given, its newest refill. None for a missing
    // property, zone or planting, a disabled zone or a unit key of another kind.
    std::optional<FertigationRecommendation>
    computeForSetup(GardenDatabase& db, const FertigationSetup& setup,
                    const std::optional<QDateTime>& lastRefillAt = std::nullopt) const;

    // The newest refill of a setup, if any.
    static std::optional<QDateTime> lastRefillAt(GardenDatabase& db, const QString& setupId);
    // The same for every set-up of a property that has one, by set-up id, in one read.
    static QHash<QString, QDateTime> lastRefillsAt(GardenDatabase& db, const QString& propertyId);
};

} // namespace vd
