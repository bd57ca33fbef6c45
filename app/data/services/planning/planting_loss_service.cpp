/*
 * Records plant losses by lowering a planting's quantity, or by archiving it when nothing is left.
 * logLoss checks the amount, reads the row split and, for a partial loss, has
 * proportionalRedistribute shrink that split before PlantingRowService stores it. The
 * redistributed shares must add up to the remaining quantity, because setRows rejects a split that
 * does not.
 */
#include "data/services/planning/planting_loss_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/services/planning/planting_row_service.h"
#include "data/services/plot_links/planting_row_tombstones.h"
#include "data/tables/planting_loss_events_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace vd {

namespace {
// Puts the value after the message, as in "Invalid argument (quantity): must be positive: 0".
[[noreturn]] void badQuantity(std::int64_t value, const QString& message) {
    throw std::invalid_argument(
        QStringLiteral("Invalid argument (quantity): %1: %2").arg(message).arg(value).toStdString());
}
} // namespace

// An empty function falls back to newUuid, so m_newId can be called without a check.
PlantingLossService::PlantingLossService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

// Rows A 5, B 3 and C 2 cut to 7 have exact shares 3.5, 2.1 and 1.4. Rounded down they give 3, 2
// and 1, and the one plant left over goes to A with the largest fraction: 4, 2 and 1.
std::vector<PlantingRowEntry>
PlantingLossService::proportionalRedistribute(const std::vector<PlantingRowEntry>& rows, std::int64_t total) {
    std::int64_t sum = 0;
    for (const auto& r : rows)
        sum += r.quantity;
    // Also guards the division by `sum` below.
    if (sum < 1)
        return {};
    std::vector<std::int64_t> base(rows.size());
    std::vector<double> fraction(rows.size());
    std::int64_t assigned = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double exact = static_cast<double>(rows[i].quantity * total) / static_cast<double>(sum);
        base[i] = static_cast<std::int64_t>(std::floor(exact));
        fraction[i] = exact - static_cast<double>(base[i]);
        assigned += base[i];
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so on equal fractions the earlier row wins: A 1 and B 1 cut to 1 leave A
    // with 1, and B is dropped.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fraction[a] > fraction[b]; });
    std::int64_t leftover = total - assigned;
    for (std::size_t i : order) {
        if (leftover <= 0)
            break;
        ++base[i];
        --leftover;
    }
    std::vector<PlantingRowEntry> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (base[i] > 0)
            out.push_back({rows[i].rowLabel, base[i]});
    return out;
}

void PlantingLossService::logLoss(const QString& plantingId, std::int64_t quantity, ArchivedReason reason) {
    if (quantity <= 0)
        badQuantity(quantity, QStringLiteral("must be positive"));
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        // Read inside the transaction, so the quantity that is checked is the one the writes below
        // start from.
        const auto planting = m_db.plantings().findById(plantingId);
        if (!planting)
            throw InvalidDataException(QStringLiteral("No planting with id ") + plantingId);
        const std::int64_t current = planting->quantity.value_or(1);
        if (current < quantity)
            badQuantity(quantity,
                        QStringLiteral("exceeds the planting's current quantity (%1)").arg(current));
        PlantingRowService rows(m_db);
        const auto split = rows.rowsFor(plantingId);
        const std::int64_t remaining = current - quantity;
        if (remaining > 0) {
            m_db.plantingLossEvents().insert(PlantingLossEventsCompanion{.id = m_newId(),
                                                                         .plantingId = plantingId,
                                                                         .occurredAt = now,
                                                                         .quantity = quantity,
                                                                         .reason = reason,
                                                                         .notes = std::nullopt});
            if (!split.empty()) {
                const auto redistributed = proportionalRedistribute(split, remaining);
                // Also writes the planting's new quantity, so no separate update is needed in this
                // branch. The first surviving row becomes the primary one, and if only one row
                // survives, setRows keeps no split.
                rows.setRows(plantingId, redistributed, remaining,
                             redistributed.empty() ? std::nullopt
                                                   : std::optional<QString>(redistributed.front().rowLabel));
            } else {
                // Without a split only the quantity changes, and the planting keeps its row label.
                m_db.plantings().update(PlantingsCompanion{.quantity = remaining, .updatedAt = now},
                                        QStringLiteral("\"id\" = ?"), {plantingId});
            }
            return;
        }
        // A total loss writes no loss event; the reason is kept on the archived planting, and its
        // row split goes with tombstones.
        deletePlantingRowsWithTombstones(m_db, plantingId);
        m_db.plantings().update(PlantingsCompanion{.quantity = std::int64_t{0},
                                                   .status = PlantingStatus::archived,
                                                   .archivedAt = now,
                                                   .archivedReason = reason,
                                                   .updatedAt = now},
                                QStringLiteral("\"id\" = ?"), {plantingId});
    });
}

} // namespace vd
