#pragma once

#include "data/api/result.h"
#include "data/services/animals/livestock_production_service.h"
#include "data/services/reports/crop_intelligence_data.h"
#include "data/services/reports/postmortem_finding.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The production reports: one calendar year of the garden or the livestock records of a place.
class ProductionReportsApi {
public:
    explicit ProductionReportsApi(std::shared_ptr<GardenDatabase> db);

    // `propertyId` none: every place. Read once on the data thread.
    QFuture<Result<CropIntelligenceData>> cropReport(int year, std::optional<QString> propertyId) const;
    // What may have stressed a planting that died, worked out on the data thread.
    QFuture<Result<std::vector<PostmortemFinding>>> postmortem(PlantingWithContext planting) const;
    QFuture<Result<LivestockProductionData>> livestockReport(int year,
                                                             std::optional<QString> propertyId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
