#pragma once

#include "data/services/plot_links/public/planting_row_entry.h"

#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// How a planting is split over the rows of its plot. A planting on one row keeps it only in
// `plantings.row_label`; a split over two or more rows is stored in `planting_rows`.
class PlantingRowService {
public:
    explicit PlantingRowService(GardenDatabase& db)
        : m_db(db) {}

    // Entries of 0 or less are dropped; the others must add up to the total (else
    // std::invalid_argument, nothing written). Sets the primary row and the quantity. Rows that
    // go leave tombstones; all in one transaction, a failure thrown with nothing written.
    void setRows(const QString& plantingId, const std::vector<PlantingRowEntry>& entries, std::int64_t total,
                 const std::optional<QString>& primaryRow);
    // In the order they were written.
    std::vector<PlantingRowEntry> rowsFor(const QString& plantingId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
