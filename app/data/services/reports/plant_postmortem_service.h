#pragma once

#include "data/enums.h"
#include "data/services/reports/public/postmortem_finding.h"
#include "data/tables/crops_table.h"
#include "data/tables/plant_diseases_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <vector>

namespace vd {

class GardenDatabase;

// Explains after the fact what may have stressed one planting during its active period (its
// start to its archiving, or now): cold and heat against the variety's limits, dry spells from
// rain, hand watering and the irrigation schedule with its rain pauses, missing fertiliser,
// logged diseases and pests seen nearby. Reads the planting's place (the active one when it has
// none); only reads.
class PlantPostmortemService {
public:
    explicit PlantPostmortemService(GardenDatabase& db)
        : m_db(db) {}

    // Empty when nothing notable was found. Throws the database's error.
    std::vector<PostmortemFinding> analyze(const Crop& crop, const std::vector<PlantDisease>& diseases,
                                           const Planting& planting, const Variety& variety);

    // The units the last analysis wrote its temperatures in (the profile's).
    Units units() const { return m_units; }

    // The upper end of an ideal range such as "65-85°F": the last number from 32 to 130.
    static std::optional<double> idealUpperF(const std::optional<QString>& idealTemp);

    // Whether day `day` of the period (0 is its first) has a scheduled run: the first day does, and
    // then each day on which the count of runs so far steps up.
    static bool isScheduledDay(int day, std::optional<int> runsPerWeek, std::optional<int> intervalDays);

private:
    GardenDatabase& m_db;
    Units m_units = Units::imperial;
};

} // namespace vd
