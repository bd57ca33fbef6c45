#include "data/services/animals/animals_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/animals/animal_log_queries.h"

namespace vd {

AnimalsApi::AnimalsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> AnimalsApi::watchFlocksWithLastEggLog() const {
    return m_db->watch<std::vector<LoggedTarget>>(AnimalLogQueries::flockListTables(), [db = m_db] {
        return AnimalLogQueries(*db).flocksWithLastEggLog();
    });
}

QFuture<Result<QStringList>> AnimalsApi::bundleFlockIds() const {
    return onData([db = m_db] { return AnimalLogQueries(*db).bundleFlockIds(); });
}

QFuture<Result<std::optional<QString>>> AnimalsApi::flockName(QString flockId) const {
    return onData([db = m_db, flockId] { return AnimalLogQueries(*db).flockName(flockId); });
}

QFuture<Result<std::optional<QString>>> AnimalsApi::livestockName(QString livestockId) const {
    return onData([db = m_db, livestockId] { return AnimalLogQueries(*db).livestockName(livestockId); });
}

QFuture<Result<void>> AnimalsApi::logEggs(EggLogEntry entry) const {
    return onData([db = m_db, entry] { AnimalLogMutator(*db).logEggs(entry); });
}

QFuture<Result<void>> AnimalsApi::logFlockEvent(FlockEventEntry entry) const {
    return onData([db = m_db, entry] { AnimalLogMutator(*db).logFlockEvent(entry); });
}

QFuture<Result<void>> AnimalsApi::logLivestockEvent(LivestockEventEntry entry) const {
    return onData([db = m_db, entry] { AnimalLogMutator(*db).logLivestockEvent(entry); });
}

} // namespace vd
