#pragma once

#include "data/services/tasks/public/succession_sowing.h"
#include "data/services/tasks/public/work_log.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// The reads a reminder's action makes around its form: whether the form logged something, and
// what a succession sowing starts from.
class ReminderActionQueries {
public:
    explicit ReminderActionQueries(GardenDatabase& db)
        : m_db(db) {}

    // How many rows of the log the target has.
    std::int64_t logCount(WorkLog log, const QString& targetId);
    // The crop (when its variety and crop are there) and the linked plots of the planting; none
    // when the planting is missing.
    std::optional<SuccessionSowing> successionSowing(const QString& plantingId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
