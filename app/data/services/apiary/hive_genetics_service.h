#pragma once

#include "data/tables/queens_table.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

struct HiveGenetics {
    Queen queen{};
    // This queen first, then her mother, grandmother and so on.
    std::vector<Queen> lineage{};
    std::int64_t ownInspectionCount = 0;
    double inheritedWeight = 0;
    double ownWeight = 0;
    // 1 to 5, 5 best: calmer, better brood, fewer mites, fewer swarms.
    std::optional<double> temperamentScore{};
    std::optional<double> broodScore{};
    std::optional<double> hygienicScore{};
    double swarmScore = 5;

    double compositeScore() const;
    bool inheritsFromAncestor() const { return lineage.size() > 1 && inheritedWeight > 0; }
};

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
