#pragma once

#include "data/stream/query_stream.h"

#include <memory>

namespace vd {

class GardenDatabase;

// What the planning-and-prep hub counts that no other service lists.
class PlanningHubService {
public:
    explicit PlanningHubService(GardenDatabase& db)
        : m_db(db) {}

    // The crops the active place has planned (annual and perennial alike; two varieties of one crop
    // count once); re-emits after each change of the plantings.
    std::shared_ptr<QueryStream<int>> watchPlannedCount();

private:
    GardenDatabase& m_db;
};

} // namespace vd
