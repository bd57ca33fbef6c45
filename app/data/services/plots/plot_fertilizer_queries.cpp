#include "data/services/plots/plot_fertilizer_queries.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/fertilizer/public/feeding_program_service.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/soil_test_zones_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/varieties_table.h"

#include <algorithm>

namespace vd {

const QSet<QString>& PlotFertilizerQueries::tables() {
    static const QSet<QString> t{QStringLiteral("soil_tests"),     QStringLiteral("soil_test_zones"),
                                 QStringLiteral("planting_zones"), QStringLiteral("plantings"),
                                 QStringLiteral("varieties"),      QStringLiteral("crops"),
                                 QStringLiteral("user_profile"),   QStringLiteral("drought_sync_state")};
    return t;
}

PlotFertilizerData PlotFertilizerQueries::load(const QString& plotId, QDate today) {
    PlotFertilizerData data;
    QSet<QString> testIds;
    for (const auto& tag : m_db.soilTestZones().select(QStringLiteral("\"zone_id\" = ?"), {plotId}))
        testIds.insert(tag.soilTestId);
    for (const auto& test : m_db.soilTests().select(QStringLiteral("\"zone_id\" = ?"), {plotId})) {
        if (!testIds.contains(test.id))
            data.tests.push_back(test);
        testIds.remove(test.id);
    }
    for (const QString& id : testIds)
        if (auto test = m_db.soilTests().findById(id))
            data.tests.push_back(std::move(*test));
    std::stable_sort(data.tests.begin(), data.tests.end(), [](const SoilTest& a, const SoilTest& b) {
        return a.sampledAt.value_or(a.createdAt) > b.sampledAt.value_or(b.createdAt);
    });

    QSet<QString> seenCrops;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT p.id AS id FROM planting_zones AS pz "
                                    "INNER JOIN plantings AS p ON p.id = pz.planting_id "
                                    "WHERE pz.zone_id = ? AND p.status = ? ORDER BY p.rowid"),
                     {plotId, enumName(PlantingStatus::active)})) {
        const auto planting = m_db.plantings().findById(row.text(QStringLiteral("id")));
        const auto variety = planting ? m_db.varieties().findById(planting->varietyId) : std::nullopt;
        const auto crop = variety ? m_db.crops().findById(variety->cropId) : std::nullopt;
        if (!crop)
            continue;
        if (!seenCrops.contains(crop->id)) {
            seenCrops.insert(crop->id);
            data.crops.push_back(*crop);
        }
        const std::optional<int> dtm = variety->daysToMaturity
                                           ? std::optional<int>(static_cast<int>(*variety->daysToMaturity))
                                           : std::nullopt;
        if (const auto stage = resolveStageForPlanting(crop->name, dtm, *planting, today))
            data.stages.push_back({crop->name, stage->stage});
    }

    if (const auto profile = UserProfileRepository(m_db).loadProfile()) {
        data.style = profile->fertilizerStyle;
        if (profile->latitude && profile->longitude)
            data.inUs = hardinessScaleFor(profile->latitude, profile->longitude) == HardinessScale::usda;
    }
    if (const auto drought = DroughtSyncStateRepository(m_db).forActiveProperty())
        data.droughtState = drought->stateAbbreviation;
    return data;
}

} // namespace vd
