#pragma once

#include "data/services/advisories/public/fert_target.h"
#include "data/tables/fertigation_setups_table.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// What the feeding and refill reminders are about, read for their sheets.
class FertilizerTargetQueries {
public:
    explicit FertilizerTargetQueries(GardenDatabase& db)
        : m_db(db) {}

    // The planting, labelled with its crop's name when its variety and crop are there; its area
    // is not known.
    FertTarget plantingTarget(const QString& plantingId);
    // The plot with its name and area (PlotArea); none when missing.
    std::optional<FertTarget> plotTarget(const QString& plotId);
    std::optional<FertigationSetup> fertigationSetup(const QString& setupId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
