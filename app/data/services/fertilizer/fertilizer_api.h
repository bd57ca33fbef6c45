#pragma once

#include "data/api/result.h"
#include "data/services/advisories/fert_target.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/services/fertilizer/fertilizer_target_queries.h"
#include "data/services/tasks/task_reminder_queries.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The feedings: what a feed reminder is for, the fertigation setups, and the feedings logged.
class FertilizerApi {
public:
    explicit FertilizerApi(std::shared_ptr<GardenDatabase> db);

    // The planting or plot a feed reminder is for (none when it names neither or the plot is gone).
    QFuture<Result<std::vector<FertTarget>>> reminderTargets(Reminder reminder) const;
    QFuture<Result<std::optional<FertigationSetup>>> fertigationSetup(QString setupId) const;
    // A feeding now with a typed product and one amount for every target.
    QFuture<Result<void>> logApplications(std::vector<FertTarget> targets,
                                          FertilizerApplicationEntry entry) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
