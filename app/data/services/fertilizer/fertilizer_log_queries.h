#pragma once

#include "data/enums.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "data/stream/query_stream.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/fertilizer_products_table.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The fertiliser log's reads.
class FertilizerLogQueries {
public:
    explicit FertilizerLogQueries(GardenDatabase& db)
        : m_db(db) {}

    // Newest first.
    std::vector<FertilizerApplication> applicationsForTarget(const QString& targetId, EntityType targetType);
    // The same, following fertilizer_applications.
    static std::shared_ptr<QueryStream<std::vector<FertilizerApplication>>>
    watchApplicationsForTarget(GardenDatabase& db, const QString& targetId, EntityType targetType);
    // The user's products by name.
    std::vector<FertilizerProduct> products();

    // The year is the property's calendar year of `now` (the application clock by default). The
    // area is the given one, else the first of the year's feedings that recorded one. A plot
    // counts the fertigation set-ups on its irrigation zone, its share being its area over the
    // set-up's coverage (else an equal share of the zone's plots), and any set-up keyed to the
    // plot itself; a property its own set-ups; a planting none.
    FertSeasonSummary seasonSummary(std::optional<double> areaSqft, const QString& targetId,
                                    EntityType targetType, std::optional<QDateTime> now = std::nullopt);

private:
    double fertigationNitrogen(EntityType targetType, const QString& targetId, std::int64_t from,
                               std::int64_t to);

    GardenDatabase& m_db;
};

} // namespace vd
