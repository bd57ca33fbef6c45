#pragma once

#include "data/services/planning/public/perennial_plan_entry.h"
#include "data/stream/query_stream.h"
#include "data/tables/crops_table.h"
#include "data/tables/perennial_plans_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// Trees, shrubs and perennials the user intends to plant; shared by every place.
class PerennialPlansService {
public:
    explicit PerennialPlansService(GardenDatabase& db)
        : m_db(db) {}

    QString add(const QString& varietyId);
    void remove(const QString& id);
    void removeByVariety(const QString& varietyId);
    bool isPlanned(const QString& varietyId);
    // Newest first.
    std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> watch();

private:
    GardenDatabase& m_db;
};

} // namespace vd
