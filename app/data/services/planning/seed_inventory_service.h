#pragma once

#include "data/enums.h"
#include "data/services/planning/public/seed_inventory_entry.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The seed the user owns: one row per variety, shared by every property.
class SeedInventoryService {
public:
    using EntryList = std::vector<SeedInventoryEntry>;

    explicit SeedInventoryService(GardenDatabase& db)
        : m_db(db) {}

    // The id of the variety's row: the one there, untouched, or a new one. Read and insert share
    // one transaction, so two quick calls leave one row.
    QString add(const QString& varietyId, const std::optional<QDateTime>& acquiredDate,
                DatePrecision acquiredDatePrecision, const std::optional<QString>& quantityNote,
                const std::optional<QString>& source, const std::optional<QString>& note);
    void update(const QString& id, const std::optional<QDateTime>& acquiredDate,
                DatePrecision acquiredDatePrecision, const std::optional<QString>& quantityNote,
                const std::optional<QString>& source, const std::optional<QString>& note);
    // Deletes with a tombstone, so a paired installation drops the row too and it can be restored.
    void remove(const QString& id);
    bool hasVariety(const QString& varietyId);

    // Never-grown crops first, then the longest unplanted. Re-runs when the seed, varieties or
    // crops change (not on plantings alone).
    std::shared_ptr<QueryStream<EntryList>> watch();
    // The entries stale in the year of `now`, in query order.
    EntryList staleCandidates(const QDateTime& now);

    // The rows of the joined query with their last planted years.
    static EntryList entries(GardenDatabase& db);
    static const QSet<QString>& watchedTables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
