#include "data/services/locations/relocation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/climate/frost_date_service.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

RelocationApi::RelocationApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<RelocationOptions>> RelocationApi::options() const {
    return onData([db = m_db] { return RelocationService(*db).loadOptions(); });
}

QFuture<Result<std::optional<SeasonWindow>>> RelocationApi::seasonWindowAt(ResolvedLocation location) const {
    return QtConcurrent::run([location = std::move(location)] {
        return caughtFailure(
            [&] { return RelocationService::bestEffortSeasonWindow(FrostDateService(), location); });
    });
}

QFuture<Result<RelocationResult>> RelocationApi::move(RelocationRequest request) const {
    return onData(
        [db = m_db, request = std::move(request)] { return RelocationService(*db).execute(request); });
}

} // namespace vd
