#include "data/services/fertilizer/fertilizer_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

FertilizerApi::FertilizerApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<FertTarget>>> FertilizerApi::reminderTargets(Reminder reminder) const {
    return onData([db = m_db, r = std::move(reminder)] {
        std::vector<FertTarget> targets;
        FertilizerTargetQueries queries(*db);
        if (r.targetId && r.targetType == EntityType::planting) {
            targets.push_back(queries.plantingTarget(*r.targetId));
        } else if (r.targetId && r.targetType == EntityType::zone) {
            if (auto plot = queries.plotTarget(*r.targetId))
                targets.push_back(std::move(*plot));
        }
        return targets;
    });
}

QFuture<Result<std::optional<FertigationSetup>>> FertilizerApi::fertigationSetup(QString setupId) const {
    return onData([db = m_db, setupId] { return FertilizerTargetQueries(*db).fertigationSetup(setupId); });
}

QFuture<Result<void>> FertilizerApi::logApplications(std::vector<FertTarget> targets,
                                                     FertilizerApplicationEntry entry) const {
    return onData([db = m_db, targets = std::move(targets), entry = std::move(entry)] {
        FertilizerLogMutator(*db).logApplications(targets, entry);
    });
}

} // namespace vd
