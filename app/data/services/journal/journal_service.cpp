/*
 * Reads and writes the journal's rows. Both add and update pass the draft through rowOf, which
 * checks and trims it before a transaction opens, then stamp the times themselves; remove leaves
 * the deletion and its record to the tombstone repository.
 */
#include "data/services/journal/journal_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "platform/clock.h"

namespace vd {

// An empty newId falls back to newUuid, since calling an empty std::function would throw.
JournalService::JournalService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

// The rowid settles entries with the same day and creation time, which keeps the order stable.
std::vector<JournalEntry> JournalService::entries() {
    return m_db.journalEntries().select({}, {},
                                        QStringLiteral("entry_date DESC, created_at DESC, rowid DESC"));
}

// Throws InvalidDataException for a body of nothing but whitespace or an invalid day, so no caller
// reaches the database with either.
JournalEntriesCompanion JournalService::rowOf(const JournalDraft& draft) const {
    const QString body = draft.body.trimmed();
    if (body.isEmpty())
        throw InvalidDataException(QStringLiteral("An entry needs some notes."));
    if (!draft.entryDate.isValid())
        throw InvalidDataException(QStringLiteral("An entry needs its day."));
    const QString title = draft.title.trimmed();
    JournalEntriesCompanion row{.entryDate = draft.entryDate, .body = body};
    // A blank title is passed on as no value, not as an empty string.
    row.title = title.isEmpty() ? std::optional<QString>() : std::optional<QString>(title);
    return row;
}

QString JournalService::add(const JournalDraft& draft) {
    JournalEntriesCompanion row = rowOf(draft);
    const QString id = m_newId();
    row.id = id;
    const QDateTime now = Clock::now();
    row.createdAt = now;
    row.updatedAt = now;
    m_db.transaction([&] { m_db.journalEntries().insert(row); });
    return id;
}

bool JournalService::update(const QString& id, const JournalDraft& draft) {
    JournalEntriesCompanion row = rowOf(draft);
    // Only updatedAt is stamped here; createdAt is left out of the row because the entry already
    // has one.
    row.updatedAt = Clock::now();
    return m_db.transaction(
        [&] { return m_db.journalEntries().update(row, QStringLiteral("id = ?"), {id}) > 0; });
}

bool JournalService::remove(const QString& id) {
    return m_db.transaction(
        [&] { return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("journal_entries"), id); });
}

QString JournalService::preview(const QString& body, int limit) {
    if (body.size() <= limit)
        return body;
    // With limit 3 and a body of "ab", a two-unit character and "c", unit 2 is a high surrogate,
    // so the cut moves to 2 and the result is "ab…".
    int cut = limit;
    // Cut before a pair, never between its halves.
    if (cut > 0 && body.at(cut - 1).isHighSurrogate())
        --cut;
    return body.left(cut) + QStringLiteral("…");
}

} // namespace vd
