#pragma once

#include "data/services/advisories/fert_target.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What was applied, the same for every target of one feeding.
struct FertilizerApplicationEntry {
    std::optional<QString> productLabel{};
    std::optional<double> amountLb{};
    std::optional<QString> notes{};
};

// The feedings and tank refills a reminder's sheets write. Each call is one transaction: a
// failure leaves nothing behind and reaches the caller as the database's error.
class FertilizerLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit FertilizerLogMutator(GardenDatabase& db, UuidSource newId = {});

    // One fertilizer_applications row per target, applied now; rows of a feeding over more than
    // one target share a batch id. Returns the new rows' ids in target order.
    QStringList logApplications(const std::vector<FertTarget>& targets,
                                const FertilizerApplicationEntry& entry);
    // A refill of the fertigation set-up's tank now, with what was poured (cups) when measured.
    // Returns the new row's id.
    QString logRefill(const QString& setupId, std::optional<double> quantityCups);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
