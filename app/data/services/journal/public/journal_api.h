#pragma once

#include "data/api/result.h"
#include "data/services/journal/public/journal_draft.h"
#include "data/services/journal/public/journal_entries_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The journal's entries and the editor's writes.
class JournalApi {
public:
    explicit JournalApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<JournalEntry>>> watchEntries() const;
    QFuture<Result<QString>> add(JournalDraft draft) const;
    // False when the entry was deleted meanwhile.
    QFuture<Result<bool>> update(QString id, JournalDraft draft) const;
    QFuture<Result<bool>> remove(QString id) const;

    // The card's text: the whole body up to `limit` UTF-16 units, else its start and "…".
    static QString preview(const QString& body, int limit = 140);

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
