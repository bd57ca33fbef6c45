#pragma once

#include "data/services/catalogue/public/variety_plan_status.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
class HardinessZoneService;

// The reads and writes of the variety detail screen. Blocking; a failure raises.
class VarietyDetailService {
public:
    explicit VarietyDetailService(GardenDatabase& db)
        : m_db(db) {}

    VarietyPlanStatus planStatus(const QString& varietyId);
    // At least one active planting of the variety, on any place.
    bool isGrowing(const QString& varietyId);
    // The crop's first default variety, if any.
    std::optional<Variety> defaultVariety(const QString& cropId);
    // The warning for a salt-sensitive crop when the active place's soil is saline.
    std::optional<QString> saltAdvisory(const Crop& crop);

    void setWishlisted(const QString& varietyId, bool on);
    void setPlanned(const QString& varietyId, bool on);
    // After a planting was saved: the variety leaves the wishlist and the perennial plans.
    void clearPlans(const QString& varietyId);

    // The variety row with its hardiness zones looked up when it has none and a FloraAPI or
    // Perenual key is given; a rate-limited lookup answers the row as it was. None when the row is
    // gone; other lookup failures raise.
    std::optional<Variety> withZonesFilled(const QString& varietyId, const std::optional<QString>& floraKey,
                                           const std::optional<QString>& perenualKey,
                                           const HardinessZoneService& zones);

private:
    GardenDatabase& m_db;
};

} // namespace vd
