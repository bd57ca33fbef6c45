/*
 * Answers whether a species is native at the user's state, from the cache table when the row is
 * fresh and otherwise through the classifier. The state place and the normalised name together
 * form the cache key, so both are settled before anything is read or asked. A look-up that gets an
 * answer, even an unknown one, is written back with the current time; a failed one leaves the
 * table as it was.
 */
#include "data/services/natives/native_status_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/native_status_cache_table.h"
#include "platform/clock.h"

namespace vd {

NativeStatusService::NativeStatusService(GardenDatabase& db)
    : m_db(db)
    , m_classifier(db, QString()) {}

NativeStatus NativeStatusService::statusFrom(std::optional<bool> isNative,
                                             const std::optional<QString>& establishment) {
    // Invasive wins over the flag, so isNative false with "invasive" gives invasive, not
    // introduced. An absent flag means unknown and must not be read as false.
    if (establishment) {
        const QString lowered = establishment->toLower();
        if (lowered == QLatin1String("invasive") || lowered == QLatin1String("introduced_invasive"))
            return NativeStatus::invasive;
    }
    if (!isNative)
        return NativeStatus::unknown;
    return *isNative ? NativeStatus::native : NativeStatus::introduced;
}

std::optional<std::int64_t> NativeStatusService::_statePlaceId() {
    if (!m_stateLoaded) {
        // Set before the read, so a missing state is remembered too and the table is read at most
        // once per object. A state synced later is seen only by a new service.
        m_stateLoaded = true;
        if (const auto state = InatSyncStateRepository(m_db).forActiveProperty())
            m_statePlaceId = state->statePlaceId;
    }
    return m_statePlaceId;
}

bool NativeStatusService::_fresh(NativeStatus status, const QDateTime& fetchedAt, const QDateTime& now) {
    const std::int64_t age = fetchedAt.secsTo(now);
    // The limit is exclusive and depends on the status: at 31 days (2,678,400 seconds) an unknown
    // row is past its 2,592,000 and is asked again, while a native row of that age is still
    // reused.
    return age < (status == NativeStatus::unknown ? kUnknownFreshSeconds : kAnswerFreshSeconds);
}

std::optional<NativeStatus> NativeStatusService::freshCached(const QString& latinName, std::int64_t placeId,
                                                             QString& key) {
    // Filled before any return, so that statusFor can tell an empty key from a cache miss and
    // store under the same key.
    key = nativeLookupKey(latinName);
    if (key.isEmpty())
        return std::nullopt;
    const auto row = m_db.nativeStatusCache().selectOne(
        QStringLiteral("\"species_key\" = ? AND \"place_id\" = ?"), {key, placeId});
    if (row && _fresh(row->status, row->fetchedAt, Clock::now()))
        return row->status;
    return std::nullopt;
}

std::optional<NativeStatus> NativeStatusService::cachedStatusFor(const QString& latinName) {
    const auto placeId = _statePlaceId();
    if (!placeId)
        return std::nullopt;
    QString key;
    return freshCached(latinName, *placeId, key);
}

NativeStatus NativeStatusService::statusFor(const QString& latinName) {
    const auto placeId = _statePlaceId();
    if (!placeId)
        return NativeStatus::unknown;
    QString key;
    if (const auto cached = freshCached(latinName, *placeId, key))
        return *cached;
    if (key.isEmpty())
        return NativeStatus::unknown;
    // Tested on the name as given, not on the key. A hybrid is stored as introduced without a
    // look-up.
    if (NativeClassifier::_looksHybrid(latinName))
        return store(key, *placeId, NativeStatus::introduced, std::nullopt, NativeSource::inaturalist);
    const NativeResolution answer = m_classifier.resolveLatin(latinName);
    // Returned without storing; a stored unknown would suppress new look-ups for 30 days.
    if (answer.failed)
        return NativeStatus::unknown;
    // A name that no service classified has no flag and no source: it is stored as unknown, with
    // iNaturalist filled in as the source.
    return store(key, *placeId, statusFrom(answer.isNative, answer.establishment), answer.establishment,
                 answer.source.value_or(NativeSource::inaturalist));
}

NativeStatus NativeStatusService::store(const QString& key, std::int64_t placeId, NativeStatus status,
                                        const std::optional<QString>& establishment, NativeSource source) {
    // Overwrites a stale row for the same species and place, which restarts its age.
    m_db.nativeStatusCache().insertOnConflictUpdate(NativeStatusCacheCompanion{.speciesKey = key,
                                                                               .placeId = placeId,
                                                                               .establishment = establishment,
                                                                               .status = status,
                                                                               .source = source,
                                                                               .fetchedAt = Clock::now()});
    return status;
}

} // namespace vd
