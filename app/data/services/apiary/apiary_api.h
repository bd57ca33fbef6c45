#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/hive_log_mutator.h"
#include "data/services/tasks/logged_target.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The hives: their names, the inspections and harvests logged for them, and the hive list.
class ApiaryApi {
public:
    explicit ApiaryApi(std::shared_ptr<GardenDatabase> db);

    // Every active hive with when it was last inspected, following the file.
    std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> watchHivesWithLastInspection() const;
    QFuture<Result<QStringList>> activeHiveIds() const;
    QFuture<Result<std::optional<QString>>> hiveName(QString hiveId) const;

    QFuture<Result<void>> logInspection(HiveInspectionEntry entry) const;
    QFuture<Result<void>> logHarvest(HoneyHarvestEntry entry) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
