/*
 * Hands the hive lookups and log writes to HiveLogQueries and HiveLogMutator, which are built on
 * the shared database for each run. The hive list is a stream; the other calls run once and report
 * through a Result.
 */
#include "data/services/apiary/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_log_queries.h"

namespace vd {

ApiaryApi::ApiaryApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> ApiaryApi::watchHivesWithLastInspection() const {
    // The followed tables come from the class that holds the query, so a table added to the query
    // belongs in hiveListTables as well.
    return m_db->watch<std::vector<LoggedTarget>>(HiveLogQueries::hiveListTables(), [db = m_db] {
        return HiveLogQueries(*db).activeHivesWithLastInspection();
    });
}

QFuture<Result<QStringList>> ApiaryApi::activeHiveIds() const {
    return onData([db = m_db] { return HiveLogQueries(*db).activeHiveIds(); });
}

QFuture<Result<std::optional<QString>>> ApiaryApi::hiveName(QString hiveId) const {
    return onData([db = m_db, hiveId] { return HiveLogQueries(*db).hiveName(hiveId); });
}

QFuture<Result<void>> ApiaryApi::logInspection(HiveInspectionEntry entry) const {
    // The entry is copied into the lambda, so the caller may drop its own at once.
    return onData([db = m_db, entry] { HiveLogMutator(*db).logInspection(entry); });
}

QFuture<Result<void>> ApiaryApi::logHarvest(HoneyHarvestEntry entry) const {
    return onData([db = m_db, entry] { HiveLogMutator(*db).logHarvest(entry); });
}

} // namespace vd
