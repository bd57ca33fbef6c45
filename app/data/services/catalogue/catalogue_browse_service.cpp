/*
 * Gathers a CatalogueSnapshot from several separate reads. The crops are read unguarded, while the
 * varieties, growing ids and native statuses each have their own catch that logs the failure and
 * leaves that part empty. watch() repeats the same snapshot on changes to the tables named in
 * tables(), so a table newly read here must be added there as well.
 */
#include "data/services/catalogue/catalogue_browse_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/services/natives/native_status_service.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/native_status_cache_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
// T cannot be deduced from the arguments, so callers name it; its default-constructed value is the
// fallback.
template <class T, class F> T orEmpty(const char* what, F read) {
    try {
        return read();
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("Catalogue browser: ") + QString::fromLatin1(what),
                                 std::current_exception());
        return T{};
    }
}
} // namespace

const QSet<QString>& CatalogueBrowseService::tables() {
    static const QSet<QString> tables{QStringLiteral("crops"),
                                      QStringLiteral("varieties"),
                                      QStringLiteral("plantings"),
                                      QStringLiteral("inat_sync_state"),
                                      QStringLiteral("native_status_cache"),
                                      QStringLiteral("key_value_cache")};
    return tables;
}

void CatalogueBrowseService::readNativeCache(CatalogueSnapshot& into) {
    const auto state = InatSyncStateRepository(m_db).forActiveProperty();
    // Without a known state place there is nothing to look up, and both native collections stay
    // empty.
    if (!state || !state->statePlaceId)
        return;
    // Taken once, so that all rows are judged fresh or stale against the same moment.
    const QDateTime now = Clock::now();
    for (const NativeStatusCacheData& row :
         m_db.nativeStatusCache().select(QStringLiteral("\"place_id\" = ?"), {*state->statePlaceId})) {
        // Age is not checked for the native keys: a stale native row still lands in nativeKeys but
        // is missing from freshStatuses.
        if (row.status == NativeStatus::native)
            into.nativeKeys.insert(row.speciesKey);
        if (NativeStatusService::_fresh(row.status, row.fetchedAt, now))
            into.freshStatuses.insert(row.speciesKey, row.status);
    }
}

CatalogueSnapshot CatalogueBrowseService::snapshot() {
    CatalogueSnapshot s;
    // The name order also settles ties later, where the browser's stable sort finds equal nutrient
    // amounts.
    s.crops = m_db.crops().select({}, {}, QStringLiteral("\"name\" ASC"));
    s.varieties = orEmpty<std::vector<Variety>>("varieties", [&] { return m_db.varieties().select({}); });
    s.growingVarietyIds = orEmpty<QSet<QString>>("growing", [&] {
        QSet<QString> ids;
        for (const auto& row : m_db.select(QStringLiteral("SELECT DISTINCT variety_id FROM plantings "
                                                          "WHERE status = 'active'")))
            ids.insert(row.text(QStringLiteral("variety_id")));
        return ids;
    });
    try {
        readNativeCache(s);
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("Catalogue browser: native keys"), std::current_exception());
        // readNativeCache fills the snapshot in place and may fail partway, so both collections
        // are emptied rather than left half filled.
        s.nativeKeys.clear();
        s.freshStatuses.clear();
    }
    return s;
}

std::shared_ptr<QueryStream<CatalogueSnapshot>> CatalogueBrowseService::watch() {
    // The callback captures nothing and builds a service on the database it is handed, so the
    // stream does not depend on this object staying alive.
    return m_db.watch<CatalogueSnapshot>(
        tables(), [](GardenDatabase& db) { return CatalogueBrowseService(db).snapshot(); });
}

} // namespace vd
