#pragma once

#include "data/services/apiary/public/hive_genetics.h"
#include "data/tables/queens_table.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Rates a queen's heritable traits from her colony's record during her reign, leaning on her
// mother's rating the less she has been observed. Holds nothing between calls.
class HiveGeneticsService {
public:
    explicit HiveGeneticsService(GardenDatabase& db);

    // The hive's reigning queen (no end date, latest introduction); none without one.
    std::optional<HiveGenetics> currentGeneticsFor(const QString& hiveId);
    HiveGenetics geneticsForQueen(const Queen& queen);

private:
    std::vector<Queen> walkLineage(const Queen& queen);
    HiveGenetics rate(const Queen& queen, bool rowExists, const HiveGenetics* mother);

    GardenDatabase& m_db;
};

} // namespace vd
