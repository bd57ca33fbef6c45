#pragma once

#include "data/api/result.h"
#include "data/services/irrigation/irrigation_zone_queries.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The garden's irrigation zones.
class IrrigationApi {
public:
    explicit IrrigationApi(std::shared_ptr<GardenDatabase> db);

    // The zones a plant can be attached to, in stored order.
    QFuture<Result<std::vector<IrrigationZone>>> attachableZones() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
