#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/animal_log_mutator.h"
#include "data/services/tasks/logged_target.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The flocks and livestock: their names, the logs written for them, and the flock list.
class AnimalsApi {
public:
    explicit AnimalsApi(std::shared_ptr<GardenDatabase> db);

    // Every flock with when its eggs were last logged, following the file.
    std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> watchFlocksWithLastEggLog() const;
    // The active flocks of the active place that a bundle reminder covers.
    QFuture<Result<QStringList>> bundleFlockIds() const;
    QFuture<Result<std::optional<QString>>> flockName(QString flockId) const;
    QFuture<Result<std::optional<QString>>> livestockName(QString livestockId) const;

    QFuture<Result<void>> logEggs(EggLogEntry entry) const;
    QFuture<Result<void>> logFlockEvent(FlockEventEntry entry) const;
    QFuture<Result<void>> logLivestockEvent(LivestockEventEntry entry) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
