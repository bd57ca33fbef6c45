#include "data/services/reports/public/reports_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/reports/crop_intelligence_service.h"
#include "data/services/reports/egg_production_report_service.h"
#include "data/services/reports/livestock_production_service.h"
#include "data/services/reports/livestock_production_tallies.h"
#include "data/services/reports/plant_postmortem_service.h"
#include "platform/clock.h"

#include <QPromise>
#include <memory>

namespace vd {

QFuture<Result<CropIntelligenceData>> ReportsApi::cropReport(int year,
                                                             std::optional<QString> propertyId) const {
    return onData([db = m_db, year, propertyId] {
        return CropIntelligenceService(*db).summary(year, propertyId, Clock::now());
    });
}

QFuture<Result<CropReportDetails>> ReportsApi::cropReportDetails(int year,
                                                                 std::optional<QString> propertyId) const {
    return onData(
        [db = m_db, year, propertyId] { return CropIntelligenceService(*db).details(year, propertyId); });
}

QFuture<Result<std::vector<CropReportRow>>>
ReportsApi::cropReportRows(CropRowsQuery query, std::optional<CropRowKey> after, int limit) const {
    return onData([db = m_db, query = std::move(query), after = std::move(after), limit] {
        return CropIntelligenceService(*db).rows(query, after, limit);
    });
}

QFuture<Result<std::vector<PostmortemFinding>>> ReportsApi::postmortem(PlantingWithContext p) const {
    return onData([db = m_db, p = std::move(p)] {
        return PlantPostmortemService(*db).analyze(p.crop, p.diseases, p.planting, p.variety);
    });
}

ReportsApi::LivestockReportAnswers ReportsApi::livestockReport(int year,
                                                               std::optional<QString> propertyId) const {
    using Herd = std::shared_ptr<const std::vector<LivestockData>>;
    auto herd = std::make_shared<QPromise<Result<Herd>>>();
    herd->start();
    LivestockReportAnswers out{herd->future(), {}};
    out.whole = onData([db = m_db, year, propertyId,
                        herd]() -> Result<std::shared_ptr<const LivestockProductionData>> {
        bool told = false;
        Result<std::shared_ptr<const LivestockProductionData>> whole = caughtFailure([&] {
            return std::make_shared<const LivestockProductionData>(LivestockProductionService(*db).build(
                year, propertyId, [&](const std::vector<LivestockData>& animals) {
                    herd->addResult(
                        Result<Herd>(std::make_shared<const std::vector<LivestockData>>(animals)));
                    herd->finish();
                    told = true;
                }));
        });
        // Failed before the animals were read: the herd fails the same way.
        if (!told) {
            herd->addResult(whole.ok() ? Result<Herd>(std::make_shared<const std::vector<LivestockData>>())
                                       : Result<Herd>(whole.failure()));
            herd->finish();
        }
        return whole;
    });
    return out;
}

QFuture<Result<std::shared_ptr<const EggProductionReportData>>>
ReportsApi::eggReport(std::optional<QString> flockId, std::optional<QString> propertyId) const {
    return onData([db = m_db, flockId, propertyId] {
        return std::make_shared<const EggProductionReportData>(EggProductionReportService(*db).build(
            flockId, propertyId, EggEventDays::shown, EggRecentBirdLists::later));
    });
}

QFuture<Result<EggRecentBirds>> ReportsApi::eggReportRecentBirds(std::optional<QString> flockId,
                                                                 std::optional<QString> propertyId) const {
    return onData([db = m_db, flockId, propertyId] {
        return EggProductionReportService(*db).recentBirds(flockId, propertyId);
    });
}

QFuture<Result<std::vector<BirdEggSummary>>>
ReportsApi::eggReportBirds(EggBirdsQuery query, std::optional<EggBirdKey> after, int limit) const {
    return onData([db = m_db, query = std::move(query), after = std::move(after), limit] {
        return EggProductionReportService(*db).birds(query, after, limit);
    });
}

std::shared_ptr<QueryStream<LivestockProductionTallies>> ReportsApi::watchLivestockTallies() const {
    return m_db->watch<LivestockProductionTallies>(livestockProductionTallyTables(), [db = m_db] {
        return computeLivestockProductionTallies(*db, Clock::now());
    });
}

} // namespace vd
