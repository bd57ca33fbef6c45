/*
 * Puts the journal service behind streams and futures. Each call builds a short-lived
 * JournalService over the shared database inside a lambda, so this class holds no state but the
 * database pointer.
 */
#include "data/services/journal/public/journal_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/journal/journal_service.h"

namespace vd {

JournalApi::JournalApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<JournalEntry>>> JournalApi::watchEntries() const {
    // The lambda captures this copy instead of the object, so the database outlives the JournalApi
    // for as long as the query is held.
    auto db = m_db;
    return db->watch<std::vector<JournalEntry>>(
        {QStringLiteral("journal_entries")},
        std::function<std::vector<JournalEntry>()>([db] { return JournalService(*db).entries(); }));
}

QFuture<Result<QString>> JournalApi::add(JournalDraft draft) const {
    // The draft is captured by value, so the caller's copy need not outlive the call.
    return onData([db = m_db, draft] { return JournalService(*db).add(draft); });
}

QFuture<Result<bool>> JournalApi::update(QString id, JournalDraft draft) const {
    return onData([db = m_db, id, draft] { return JournalService(*db).update(id, draft); });
}

QFuture<Result<bool>> JournalApi::remove(QString id) const {
    return onData([db = m_db, id] { return JournalService(*db).remove(id); });
}

QString JournalApi::preview(const QString& body, int limit) {
    return JournalService::preview(body, limit);
}

} // namespace vd
