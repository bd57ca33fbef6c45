/*
 * Looks up a hive's name through onData, the lambda holding its own share of the database so the
 * work does not depend on this object's lifetime.
 */
#include "data/services/hives/hives_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/hives/hive_link_lookup.h"

namespace vd {

HivesApi::HivesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::optional<QString>>> HivesApi::hiveName(QString hiveId) const {
    return onData([db = m_db, hiveId] { return HiveLinkLookup(*db).hiveName(hiveId); });
}

} // namespace vd
