#pragma once

#include "data/services/journal/public/journal_draft.h"
#include "data/tables/journal_entries_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace vd {

class GardenDatabase;

// The user's dated notes that belong to no plant or hive. Every write is one transaction; a
// failure throws and changes nothing.
class JournalService {
public:
    using UuidSource = std::function<QString()>;
    explicit JournalService(GardenDatabase& db, UuidSource newId = {});

    // Newest day first; on one day the entry made later first.
    std::vector<JournalEntry> entries();
    QString add(const JournalDraft& draft);
    // False when the entry was deleted meanwhile (nothing is written then).
    bool update(const QString& id, const JournalDraft& draft);
    // The row and its tombstone; false when it was not there.
    bool remove(const QString& id);

    // The card's text: the whole body up to `limit` UTF-16 units, else its start and "…", never
    // cutting a character that takes two units in half.
    static QString preview(const QString& body, int limit = 140);

private:
    JournalEntriesCompanion rowOf(const JournalDraft& draft) const;

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
