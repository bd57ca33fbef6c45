#pragma once

#include "data/reference/seed_file.h"
#include "data/tables/crops_table.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The crops table and the shipped crops file, read once for a run of the start-up repairs instead
// of once per repair. The table is read again after any write on the file, so each repair still
// sees what the ones before it left; the shipped file does not change while the program runs.
class CatalogueReadShare {
public:
    explicit CatalogueReadShare(GardenDatabase& db)
        : m_db(db) {}

    // Every crop, in the order a fresh read gives them.
    std::shared_ptr<const std::vector<Crop>> crops();
    // The shipped crops file, decoded.
    std::shared_ptr<const OrderedJson> shippedCrops();

    // How often each was read from its source (tests).
    int cropReads() const { return m_cropReads; }
    int shippedReads() const { return m_shippedReads; }

private:
    // Changes on this connection and commits by any other: equal stamps mean an unchanged file.
    struct WriteStamp {
        std::int64_t ownChanges = -1;
        std::int64_t dataVersion = -1;
        bool operator==(const WriteStamp&) const = default;
    };
    WriteStamp writeStamp();

    GardenDatabase& m_db;
    std::shared_ptr<const std::vector<Crop>> m_crops;
    WriteStamp m_cropsStamp;
    std::shared_ptr<const OrderedJson> m_shipped;
    int m_cropReads = 0;
    int m_shippedReads = 0;
};

} // namespace vd
