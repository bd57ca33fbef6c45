#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The ledger's rows counted and summed by UTC day, currency, type, category, domain and place, kept
// by this connection beside the file (see ensureRowTally): a few rows a day however many entries
// there are, so a year's figures read those instead of every entry. A period's days that a bound
// cuts are read entry by entry.
class FinanceReportDays {
public:
    // What the rows of one currency, stored type, category and domain hold over a range.
    struct Key {
        QByteArray currency;
        QByteArray type;
        QByteArray category;
        std::optional<QByteArray> domain;
        std::int64_t rows = 0;
        // Their amounts in minor units, as Money reads each stored number, in each period.
        std::vector<std::int64_t> minor;
        // Where its newest row stands in the ledger's order (0: the newest of the range).
        std::int64_t rank = -1;

        std::int64_t total() const;
    };

    // The rows from bounds.front() until bounds.back() (instants in seconds, ascending) of the
    // place (none: every place), by key, their amounts apart in each period between two bounds;
    // ranked and in the ledger's order when `ranked`. None when the rows must be read one by one
    // instead: an amount that cannot be read (a report names its entry), a time not stored as a
    // whole number, or sums that come near the limit of 64 bits.
    static std::optional<std::vector<Key>> read(GardenDatabase& db, const std::vector<std::int64_t>& bounds,
                                                const std::optional<QString>& propertyId, bool ranked);
};

} // namespace vd
