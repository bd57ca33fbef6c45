#pragma once

#include "data/services/reports/public/egg_production_report.h"

#include <optional>

namespace vd {

class GardenDatabase;

// The egg report of one flock, or of every flock of a place (with those of none), of any status.
class EggProductionReportService {
public:
    explicit EggProductionReportService(GardenDatabase& db)
        : m_db(db) {}

    EggProductionReportData build(const std::optional<QString>& flockId,
                                  const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
