#pragma once

#include "data/services/catalogue/public/seed_details_save.h"
#include "data/tables/seed_inventory_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The writes and reads of the seed catalogue and its sheet.
class SeedCatalogueService {
public:
    using UuidSource = std::function<QString()>;
    explicit SeedCatalogueService(GardenDatabase& db, UuidSource newId = {});

    std::vector<Variety> varietiesOf(const QString& cropId);
    std::optional<Variety> variety(const QString& varietyId);
    std::optional<SeedInventoryData> seedOf(const QString& varietyId);
    // The crop's default variety, if it has one.
    std::optional<QString> defaultVarietyOf(const QString& cropId);
    // The crop's default variety, made ("Unspecified", the user's) when it has none.
    QString findOrCreateUnspecifiedVariety(const QString& cropId);
    // A new crop and variety when asked, the variety's grow details (only when they differ from
    // what is stored) and the seed row, in one transaction; the seed row's id. Raises on failure,
    // leaving nothing half-written.
    QString save(const SeedDetailsSave& save);
    void remove(const QString& seedId);

private:
    QString createVariety(const NewSeedVariety& variety);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
